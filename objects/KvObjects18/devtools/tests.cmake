kv_test(KvObjects18_devtools_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvDevToolsTest.cpp
  DEPS kv_session KvObjects18 KV_MorIX host_giscene host_gi host_lisp host_ed host_db host_rx host_ge host_win)
if(TARGET KvObjects18_devtools_tests)
  add_dependencies(KvObjects18_devtools_tests KvObjHelp18)
endif()
