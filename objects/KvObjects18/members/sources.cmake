list(APPEND KVOBJ_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/KvMemberFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvBuiltUpChannels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvUDobrado.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvIDobrado.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvCaixaDobrado.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvStudBolts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvBarraRedonda.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvISoldado.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvChapa.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvUser.cpp)
