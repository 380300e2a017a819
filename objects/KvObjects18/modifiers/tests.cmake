kv_test(KvObjects18_clipping_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvContoursTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvClippingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvCorteVistaTest.cpp
  DEPS KvObjects18 KV_MorIX host_giscene host_gi host_lisp host_ed host_db host_rx host_ge host_win)
if(TARGET KvObjects18_clipping_tests)
  target_include_directories(KvObjects18_clipping_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}
                             ${CMAKE_CURRENT_LIST_DIR}/../object)
endif()

# Stored modifiers: cut planes, cut-outs, splits and the visual limits.
kv_test(KvObjects18_cuts_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvCutsTest.cpp
  DEPS KvObjects18 KV_MorIX host_giscene host_gi host_lisp host_ed host_db host_rx host_ge host_win)
if(TARGET KvObjects18_cuts_tests)
  target_include_directories(KvObjects18_cuts_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}
                             ${CMAKE_CURRENT_LIST_DIR}/../object ${CMAKE_CURRENT_LIST_DIR}/../links/tests)
endif()
