list(APPEND KVOBJ_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectSnaps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectTransform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectSubents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectIntersect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectTextExtension.cpp)
