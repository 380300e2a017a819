# The fabrication sketch of a bar or gusset plate.
list(APPEND REZUVID_SOURCES ${CMAKE_CURRENT_LIST_DIR}/src/KvFabBarra.cpp)
