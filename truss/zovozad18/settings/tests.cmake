kv_test(zovozad18_settings_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/IniFileTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/TextBufferTest.cpp
  DEPS zovozad18 host_lisp host_ed host_db host_rx host_win)
