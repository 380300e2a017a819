kv_test(KvObjects18_rolled_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvRolledSectionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvRolledRecordTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvRolledListTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvRolledPairTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvRolledITubePairTest.cpp
  DEPS KvObjects18_members_test_support KvObjects18 KV_MorIX host_giscene host_gi host_lisp host_ed host_db host_rx host_ge host_win)
if(TARGET KvObjects18_rolled_tests)
  target_include_directories(KvObjects18_rolled_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tests
                             ${CMAKE_CURRENT_LIST_DIR}/../members/tests
                             ${CMAKE_CURRENT_LIST_DIR}/../object/tests ${CMAKE_CURRENT_LIST_DIR}/../types/tests)
  add_dependencies(KvObjects18_rolled_tests KvObjHelp18)
endif()
