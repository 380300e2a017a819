list(APPEND KVOBJ_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectArcs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectSection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectFill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectRegen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectSide.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectOutline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectAxis.cpp)
