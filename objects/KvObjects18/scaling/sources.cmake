# Scaling of the representation, rectangle limits and the chamfer of member ends.
list(APPEND KVOBJ_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectScale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvRectangle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvChamfer.cpp)
