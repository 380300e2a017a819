# Editing of bars and plates already drawn: closing, joining, copying, end preparation,
# explode and section views.
list(APPEND REZUVID_SOURCES)
list(APPEND REZUVID_SOURCES ${CMAKE_CURRENT_LIST_DIR}/src/KvExplodeKv.cpp)
list(APPEND REZUVID_SOURCES ${CMAKE_CURRENT_LIST_DIR}/src/KvSecaoVP.cpp)
list(APPEND REZUVID_SOURCES ${CMAKE_CURRENT_LIST_DIR}/src/KvDosDir.cpp)
