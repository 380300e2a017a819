list(APPEND KVOBJ_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/KvClassTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjHelp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectsEntry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvReactors.cpp)
