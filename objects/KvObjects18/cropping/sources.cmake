# Cropping: members clipped by the members in front of them, kept current through reactors.
list(APPEND KVOBJ_SOURCES ${CMAKE_CURRENT_LIST_DIR}/src/KvCropping.cpp)
