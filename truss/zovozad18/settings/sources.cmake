list(APPEND REZUVID_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/IniFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/RezuvidCfg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/TextBuffer.cpp)
