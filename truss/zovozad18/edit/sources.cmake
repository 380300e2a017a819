# Editing of bars and plates already drawn: closing, joining, copying, end preparation,
# explode and section views.
list(APPEND REZUVID_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/KvUneChapas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvCopyProp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvUneBarras.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvPreparaBarra.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvFechaBarra.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvExplodeKv.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvSecaoVP.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvDosDir.cpp)
