kv_test(KvObjects18_drawing_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvAppendTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvGeomUtilsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvLayerLockTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvPlateFromPointsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvUsrLayerTest.cpp
  DEPS kv_session KvObjects18 KV_MorIX host_giscene host_gi host_lisp host_ed host_db host_rx host_ge host_win)
if(TARGET KvObjects18_drawing_tests)
  target_include_directories(KvObjects18_drawing_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
  add_dependencies(KvObjects18_drawing_tests KvObjHelp18)
endif()
