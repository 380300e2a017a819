kv_test(zovozad18_dims_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvCotaBarraTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvCotaBarraCmdTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvIndicaRezuvidTest.cpp
  DEPS kv_session zovozad18 KvObjects18 KvGBarraApp18 host_dcl host_lisp host_ed host_db host_rx host_ge host_win
  NEEDS KvObjHelp18)
