kv_test(KvObjects18_scaling_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvScaleTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvRectangleTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvChamferTest.cpp
  DEPS kv_session KvObjects18 KV_MorIX host_giscene host_gi host_lisp host_ed host_db host_rx host_ge host_win)
if(TARGET KvObjects18_scaling_tests)
  target_include_directories(KvObjects18_scaling_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}
                             ${CMAKE_CURRENT_LIST_DIR}/../object ${CMAKE_CURRENT_LIST_DIR}/../links/tests)
endif()
