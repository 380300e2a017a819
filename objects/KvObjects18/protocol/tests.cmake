kv_test(KvObjects18_protocol_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvProtocolTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvObjectRecordTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvObjectListTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvObjectSnapTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvObjectTransformTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvObjectIntersectTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvObjectTextExtensionTest.cpp
  DEPS kv_session KvObjects18 KV_MorIX host_giscene host_gi host_lisp host_ed host_db host_rx host_ge host_win
  INCLUDES ${CMAKE_CURRENT_SOURCE_DIR}/object)
