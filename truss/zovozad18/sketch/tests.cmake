kv_test(zovozad18_sketch_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/KvFabBarraTest.cpp
  DEPS kv_session zovozad18 KvObjects18 KV__MaterialList18 KvGBarraApp18 host_dcl host_lisp
       host_ed host_db host_rx host_ge host_win
  NEEDS KvObjHelp18 Zudiduva18 listamat18 truss_blocos)
