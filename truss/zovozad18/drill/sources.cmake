# Bolt holes through truss bars: the drilling command and its dialog, and the hole placement.
list(APPEND REZUVID_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/KvCriaFuros.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvFuraBarra.cpp)
