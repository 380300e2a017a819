list(APPEND KVOBJ_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/KvTestGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvTestSamples.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvTestOperations.cpp)
