# Grips, stretch points and the moves a stretch is made of.
list(APPEND KVOBJ_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectGrips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectStretch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvObjectMoves.cpp)
