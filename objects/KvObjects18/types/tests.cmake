# The recording filer and the custom-data test classes, shared with the member tests.
kv_test_support(KvObjects18_types_test_support
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/TypesTestSupport.cpp
  DEPS KvObjects18
  INCLUDES ${CMAKE_CURRENT_LIST_DIR}/tests)

kv_test(KvObjects18_types_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvObjectArrayTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvVectorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvGeratrizTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvModifiersTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvRecorteSplitTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/DclFuracaoTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvRecordFuzzTest.cpp
  DEPS KvObjects18_types_test_support KvObjects18 host_db host_rx host_ge host_win)
