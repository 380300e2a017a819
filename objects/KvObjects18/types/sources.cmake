list(APPEND KVOBJ_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectArray.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvVector.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvGeratriz.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvFuro.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvPlanoCorte.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectRecorte.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectSplit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectModCData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/DclFuracao.cpp)
