list(APPEND KVOBJ_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/KvContours.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvClipping.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvCorteVista.cpp)

# Stored modifiers: cut planes, cut-outs, splits and the visual limits.
list(APPEND KVOBJ_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/KvCutPlanes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvCutOuts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvSplits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvLimits.cpp)
