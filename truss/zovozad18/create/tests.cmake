kv_test(zovozad18_create_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvCriaBarraTest.cpp
  DEPS kv_session zovozad18 KvObjects18 host_mfc host_lisp host_ed host_db host_rx host_ge host_win
  NEEDS KvObjHelp18 Vuzodevo18)
