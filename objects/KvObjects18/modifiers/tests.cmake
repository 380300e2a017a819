kv_test(KvObjects18_clipping_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvContoursTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvClippingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvCorteVistaTest.cpp
  DEPS kv_session KvObjects18 KV_MorIX host_giscene host_gi host_lisp host_ed host_db host_rx host_ge host_win)
if(TARGET KvObjects18_clipping_tests)
  target_include_directories(KvObjects18_clipping_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}
                             ${CMAKE_CURRENT_LIST_DIR}/../object)
endif()

# Stored modifiers: cut planes, cut-outs, splits and the visual limits.
kv_test(KvObjects18_cuts_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvCutsTest.cpp
  DEPS kv_session KvObjects18 KV_MorIX host_giscene host_gi host_lisp host_ed host_db host_rx host_ge host_win)
if(TARGET KvObjects18_cuts_tests)
  target_include_directories(KvObjects18_cuts_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}
                             ${CMAKE_CURRENT_LIST_DIR}/../object ${CMAKE_CURRENT_LIST_DIR}/../links/tests)
endif()

# Regenerating a side view with every stored modifier: built into bin/ when Google Benchmark
# is there, not run by ctest.
find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(KvObjects18_cuts_benchmark ${CMAKE_CURRENT_LIST_DIR}/bench/CutsBenchmark.cpp)
  set_target_properties(KvObjects18_cuts_benchmark PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KV_BIN_DIR})
  target_compile_definitions(KvObjects18_cuts_benchmark PRIVATE KV_BENCH_ROOT="${KV_ROOT_DIR}")
  target_link_libraries(KvObjects18_cuts_benchmark PRIVATE KvObjects18 host_db host_rx host_ge
                        host_win benchmark::benchmark)
  add_dependencies(KvObjects18_cuts_benchmark KvObjHelp18)
endif()
