list(APPEND KVOBJ_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/KvMemberFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvBuiltUpChannels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvUDobrado.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvCantoneiraDobrada.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvBuiltUpAngles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvCantTDobrada.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvCantUDobrada.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvCartola.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvZDobrado.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvXDobrado.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvIDobrado.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvCaixaDobrado.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvUser.cpp)
