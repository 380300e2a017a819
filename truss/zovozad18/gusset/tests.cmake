kv_test(zovozad18_gusset_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvChapaContornoTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvGoussetAutoTest.cpp
  DEPS zovozad18 KvObjects18 host_lisp host_ed host_db host_rx host_ge host_win
  NEEDS KvObjHelp18)
