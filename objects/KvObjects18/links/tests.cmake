kv_test(KvObjects18_links_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvLinkedTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvLinksTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvModsTest.cpp
  DEPS kv_session KvObjects18 KV_MorIX host_giscene host_gi host_lisp host_ed host_db host_rx host_ge host_win)
if(TARGET KvObjects18_links_tests)
  target_include_directories(KvObjects18_links_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}
                             ${CMAKE_CURRENT_LIST_DIR}/../object)
endif()
