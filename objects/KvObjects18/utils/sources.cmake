list(APPEND KVOBJ_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/KvDimScale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvLeaders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvPicking.cpp)
