# Bar dimensions and the profile annotation of bars.
list(APPEND REZUVID_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/KvCotaBarra.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvCotaBarraCmd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvCotaBarraFurada.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvIndicaRezuvid.cpp)
