# Tests of the editing commands; each file joins the list below.
kv_test(zovozad18_edit_explode_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvExplodeKvTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvSecaoVPTest.cpp
  DEPS zovozad18 KV__MaterialList18 KvObject3d18 KvObjects18 host_mfc host_lisp host_ed host_db
       host_rx host_ge host_win
  NEEDS KvObjHelp18)
