list(APPEND KVOBJ_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/KvMemberFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvUDobrado.cpp)
