list(APPEND KVOBJ_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/KvRolledFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvCantLaminada.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvULaminado.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvBNLaminado.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvBNDuplaLaminada.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/Kv2ULaminado.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvRolledPairs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvCantTEELaminada.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvCantULaminada.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvCantLaminadaCaixa.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvCantCruzLaminada.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvCantZLaminada.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvILaminadoUSA.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvTubo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/KvUULaminado.cpp)
