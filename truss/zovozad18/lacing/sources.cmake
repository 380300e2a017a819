list(APPEND REZUVID_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/DadosTravDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvTravejamento.cpp)
list(APPEND REZUVID_SOURCES ${CMAKE_CURRENT_LIST_DIR}/src/KvTravejamentoTeste.cpp)
