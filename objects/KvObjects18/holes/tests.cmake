kv_test(KvObjects18_holes_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvDrillTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvHoleViewsTest.cpp
  DEPS kv_session KvObjects18 KV_MorIX host_dxf host_giscene host_gi host_lisp host_ed host_db host_rx host_ge host_win)
if(TARGET KvObjects18_holes_tests)
  target_include_directories(KvObjects18_holes_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}
                             ${CMAKE_CURRENT_LIST_DIR}/../object ${CMAKE_CURRENT_LIST_DIR}/../links/tests)
endif()

# The drilling benchmark: a timed program, built, not run by ctest.
find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(KvObjects18_drill_benchmark ${CMAKE_CURRENT_LIST_DIR}/bench/DrillBenchmark.cpp)
  set_target_properties(KvObjects18_drill_benchmark PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KV_BIN_DIR})
  target_compile_definitions(KvObjects18_drill_benchmark PRIVATE KV_BENCH_ROOT="${KV_ROOT_DIR}")
  target_link_libraries(KvObjects18_drill_benchmark PRIVATE KvObjects18 host_db host_rx host_ge
                        host_win benchmark::benchmark)
  add_dependencies(KvObjects18_drill_benchmark KvObjHelp18)
endif()
