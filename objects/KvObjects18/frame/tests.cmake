kv_test(KvObjects18_frame_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvFrameTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvReactorsTest.cpp
  DEPS kv_session KvObjects18 KV_MorIX host_giscene host_gi host_lisp host_ed host_db host_rx host_ge host_win)
if(TARGET KvObjects18_frame_tests)
  add_dependencies(KvObjects18_frame_tests KvObjHelp18)
endif()
