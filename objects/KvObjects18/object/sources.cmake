list(APPEND KVOBJ_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectAccess.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectVertex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectQueries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectMeasures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectXForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectViews.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectExtents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectGeometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectDraw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectFiling.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectPending.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectExtension.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectNames.cpp)
