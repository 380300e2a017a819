list(APPEND REZUVID_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/KvBarraTeste.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvDesenhaBarra.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvXDataBarra.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvXDataEntKvObject.cpp)
