list(APPEND KVOBJ_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/KvContours.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvClipping.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvCorteVista.cpp)
