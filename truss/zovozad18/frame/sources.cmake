list(APPEND REZUVID_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/RezuvidEntry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/RezuvidEditorReactor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ConverteXDataAntigo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/RezuvidServicos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/RezuvidPredios.cpp)
