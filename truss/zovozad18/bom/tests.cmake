kv_test(zovozad18_bom_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvListaTrelicaTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvAjustaMarcasTest.cpp
  DEPS kv_session zovozad18 KvObjects18 KV__MaterialList18 KvSimetria18 KvGBarraApp18 host_dcl
       host_lisp host_ed host_db host_rx host_ge host_win
  NEEDS KvObjHelp18)

find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(zovozad18_bom_benchmark ${CMAKE_CURRENT_LIST_DIR}/bench/KvListaTrelicaBenchmark.cpp)
  set_target_properties(zovozad18_bom_benchmark PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KV_BIN_DIR})
  target_compile_definitions(zovozad18_bom_benchmark PRIVATE KV_BENCH_ROOT="${KV_ROOT_DIR}")
  target_link_libraries(zovozad18_bom_benchmark PRIVATE zovozad18 KV__MaterialList18 KvObjects18
                        KvGBarraApp18 host_lisp host_ed host_db host_rx host_ge host_win
                        benchmark::benchmark)
  add_dependencies(zovozad18_bom_benchmark KvObjHelp18 kv_root)
endif()
