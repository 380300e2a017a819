kv_test(zovozad18_shared_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvTrelicaUtilTest.cpp
  DEPS kv_session zovozad18 KvStructShared KvObject3d18 KvObjects18 host_ed host_db host_rx host_ge host_win
  NEEDS KvObjHelp18)
