# Tests of the editing commands, one target per command family.
kv_test(zovozad18_edit_chapas_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvUneChapasTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvCopyPropTest.cpp
  DEPS kv_session zovozad18 KvObjects18 host_lisp host_ed host_db host_rx host_ge host_win
  NEEDS KvObjHelp18)
kv_test(zovozad18_edit_une_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvUneBarrasTest.cpp
  DEPS kv_session zovozad18 KvObjects18 host_lisp host_ed host_db host_rx host_ge host_win
  NEEDS KvObjHelp18 Zudiduva18)
kv_test(zovozad18_edit_prepara_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/KvPreparaBarraTest.cpp
  DEPS kv_session zovozad18 KvObjects18 host_lisp host_ed host_db host_rx host_ge host_win
  NEEDS KvObjHelp18)
kv_test(zovozad18_edit_fecha_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvFechaBarraTest.cpp
  DEPS kv_session zovozad18 KvObjects18 host_lisp host_ed host_db host_rx host_ge host_win
  NEEDS KvObjHelp18)
kv_test(zovozad18_edit_explode_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvExplodeKvTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvSecaoVPTest.cpp
  DEPS kv_session zovozad18 KV__MaterialList18 KvObject3d18 KvObjects18 host_mfc host_lisp host_ed host_db
       host_rx host_ge host_win
  NEEDS KvObjHelp18)
