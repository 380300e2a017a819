kv_test(KvObjects18_utils_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvDimScaleTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvFormatTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvLeadersTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvPickingTest.cpp
  DEPS kv_session KvObjects18 host_giscene host_gi host_ed host_db host_ge host_win)
# The annotation tests append through the helper module, loaded at run time.
if(TARGET KvObjects18_utils_tests)
  add_dependencies(KvObjects18_utils_tests KvObjHelp18)
endif()
