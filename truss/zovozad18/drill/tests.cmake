kv_test(zovozad18_drill_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvFuraBarraTest.cpp
  DEPS kv_session zovozad18 KvObjects18 host_dcl host_lisp host_ed host_db host_rx host_ge host_win
  NEEDS KvObjHelp18)

find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(zovozad18_drill_benchmark ${CMAKE_CURRENT_LIST_DIR}/bench/KvFuraBarraBenchmark.cpp)
  set_target_properties(zovozad18_drill_benchmark PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KV_BIN_DIR})
  target_compile_definitions(zovozad18_drill_benchmark PRIVATE KV_BENCH_ROOT="${KV_ROOT_DIR}")
  target_link_libraries(zovozad18_drill_benchmark PRIVATE zovozad18 KvObjects18 host_lisp host_ed
                        host_db host_rx host_ge host_win benchmark::benchmark)
  add_dependencies(zovozad18_drill_benchmark KvObjHelp18)
endif()
