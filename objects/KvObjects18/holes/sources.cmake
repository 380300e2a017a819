list(APPEND KVOBJ_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectHoleCoords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectDrill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectHoleViews.cpp)
