kv_test(zovozad18_barra_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvDesenhaBarraTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvXDataBarraTest.cpp
  DEPS kv_session zovozad18 KvObjects18 host_lisp host_ed host_db host_rx host_ge host_win
  NEEDS KvObjHelp18)
