kv_test(zovozad18_cfgtrel_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/CfgTrelTest.cpp DEPS zovozad18 KvObjects18 host_dcl host_mfc host_lisp host_ed host_db host_rx host_ge host_win
  INCLUDES ${PROJECT_SOURCE_DIR}/testing)
kv_test(zovozad18_dialogs_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvInfoBarTest.cpp
  DEPS kv_session zovozad18 KvObjects18 KV_MorIX host_mfc host_lisp host_ed host_db host_rx host_ge host_win
  NEEDS KvObjHelp18)
