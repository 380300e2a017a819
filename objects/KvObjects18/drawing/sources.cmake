list(APPEND KVOBJ_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/KvAppend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvGeomUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvLayerLock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvPlateFromPoints.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvUsrLayer.cpp)
