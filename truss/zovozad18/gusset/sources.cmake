list(APPEND REZUVID_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/KvChapaContorno.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvGoussetBorda.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvGoussetAuto.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvGoussetLinhas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvGoussetJig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvGoussetPlaca.cpp)
