# The truss bill of materials, the piece marks of bars and the mark adjustment of lists.
list(APPEND REZUVID_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/KvListaTrelica.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvLinhasLista.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvMarcaBarra.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvGripParafusos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvAjustaMarcas.cpp)
