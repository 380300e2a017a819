kv_test(KvObjects18_object_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvObjectCoreTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvObjectVertexTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvObjectGeometryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvObjectLinksTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvObjectFilingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvObjectDrawTest.cpp
  DEPS kv_session KvObjects18 KV_MorIX host_giscene host_gi host_lisp host_ed host_db host_rx host_ge host_win
  INCLUDES ${CMAKE_CURRENT_LIST_DIR})

# Damaged member records in DXF and in the drawing file.
kv_test(KvObjects18_damaged_record_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/KvObjectDamagedRecordTest.cpp
  DEPS kv_session KvObjects18 KV_MorIX host_dxf host_giscene host_gi host_lisp host_ed host_db host_rx host_ge host_win
  INCLUDES ${CMAKE_CURRENT_LIST_DIR})
