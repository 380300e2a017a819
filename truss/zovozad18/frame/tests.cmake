kv_test(zovozad18_frame_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/RezuvidFrameTest.cpp
  DEPS kv_session zovozad18 host_lisp host_ed host_db host_rx host_ge host_win)
