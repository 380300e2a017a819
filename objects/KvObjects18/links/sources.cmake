list(APPEND KVOBJ_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectLinked.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectLinks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectRelations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectMods.cpp)
