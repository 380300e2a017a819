kv_test(KvObjects18_testgroup_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvTestGroupTest.cpp
  DEPS kv_session KvObjects18 KV_MorIX host_giscene host_gi host_lisp host_ed host_db host_rx host_ge host_win)
if(TARGET KvObjects18_testgroup_tests)
  add_dependencies(KvObjects18_testgroup_tests KvObjHelp18)
endif()
kv_test(KvObjects18_testgroup_session_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/KvTestGroupSessionTest.cpp
  DEPS host_win host_gi_test_support
  LABELS KvTestGroupGallery=gallery
  NEEDS kvhost KvObjects18 KvObjHelp18 KvObjTestMembers)
