# Tests of the editing commands; each file joins the list below.
kv_test(zovozad18_edit_fecha_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvFechaBarraTest.cpp
  DEPS zovozad18 KvObjects18 host_lisp host_ed host_db host_rx host_ge host_win
  NEEDS KvObjHelp18)
