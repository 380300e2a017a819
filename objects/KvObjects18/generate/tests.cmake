kv_test(KvObjects18_generate_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvGenerateTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvViewGenerationTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvAxisOutlineTest.cpp
  DEPS kv_session KvObjects18 KV_MorIX host_giscene host_gi host_lisp host_ed host_db host_rx host_ge host_win)
if(TARGET KvObjects18_generate_tests)
  target_include_directories(KvObjects18_generate_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}
                             ${CMAKE_CURRENT_LIST_DIR}/../object/tests)
  add_dependencies(KvObjects18_generate_tests KvObjHelp18)
endif()
