kv_test(zovozad18_import_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvPerfilTarvoTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/Kv3LeitorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/PriLeitorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvImportaTarvoTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvListasImportacaoTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvSeriesImportacaoTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvAssociaSeriesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvBarrasImportadasTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvSDNFileTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvImportaSDNFTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvMemoriaLeitorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvImportaMemoriasTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvStrapLeitorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvImportaStrapTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/SapLeitorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvImportaSapTest.cpp
  DEPS kv_session zovozad18 KvObject3d18 KvObjects18 KvGBarraApp18 host_mfc host_lisp host_ed
       host_db host_rx host_ge host_win
  NEEDS KvObjHelp18 KvPredios18)

# The parse layers' fuzz targets (in the module's fuzz/), a few seconds each among the tests.
kv_fuzz_smoke(zovozad18_kv3_fuzz_smoke TARGET kv3_fuzz LABEL kv3-model
              LIBRARY $<TARGET_FILE:host_win>)
kv_fuzz_smoke(zovozad18_pri_fuzz_smoke TARGET pri_fuzz LABEL pri-file-set
              LIBRARY $<TARGET_FILE:host_win>)
kv_fuzz_smoke(zovozad18_sdnf_fuzz_smoke TARGET sdnf_fuzz LABEL sdnf-model
              LIBRARY $<TARGET_FILE:host_win>)
kv_fuzz_smoke(zovozad18_cype_fuzz_smoke TARGET cype_fuzz LABEL cype-report
              LIBRARY $<TARGET_FILE:host_win>)
kv_fuzz_smoke(zovozad18_autometal_fuzz_smoke TARGET autometal_fuzz LABEL autometal-report
              LIBRARY $<TARGET_FILE:host_win>)
kv_fuzz_smoke(zovozad18_sap_fuzz_smoke TARGET sap_fuzz LABEL sap-keyword-file
              LIBRARY $<TARGET_FILE:host_win>)
kv_fuzz_smoke(zovozad18_sapv8_fuzz_smoke TARGET sapv8_fuzz LABEL sap-tables
              LIBRARY $<TARGET_FILE:host_win>)
kv_fuzz_smoke(zovozad18_strap_fuzz_smoke TARGET strap_fuzz LABEL strap-report
              LIBRARY $<TARGET_FILE:host_win>)

# 20,000 bars of a ".kv3" model and a plane file set read and drawn: built into bin/ when Google
# Benchmark is there, not run by ctest.
find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(zovozad18_import_benchmark ${CMAKE_CURRENT_LIST_DIR}/bench/KvImportaTarvoBenchmark.cpp)
  set_target_properties(zovozad18_import_benchmark PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KV_BIN_DIR})
  target_compile_definitions(zovozad18_import_benchmark PRIVATE KV_BENCH_ROOT="${KV_ROOT_DIR}")
  target_link_libraries(zovozad18_import_benchmark PRIVATE zovozad18 KvObject3d18 KvObjects18
                        host_mfc host_lisp host_ed host_db host_rx host_ge host_win
                        benchmark::benchmark)
  add_dependencies(zovozad18_import_benchmark KvObjHelp18 kv_root)
  # 20,000 frames of a SAP keyword file and of a tabular export.
  add_executable(zovozad18_sap_benchmark ${CMAKE_CURRENT_LIST_DIR}/bench/KvImportaSapBenchmark.cpp)
  set_target_properties(zovozad18_sap_benchmark PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KV_BIN_DIR})
  target_compile_definitions(zovozad18_sap_benchmark PRIVATE KV_BENCH_ROOT="${KV_ROOT_DIR}")
  target_link_libraries(zovozad18_sap_benchmark PRIVATE zovozad18 KvObject3d18 KvObjects18
                        host_mfc host_lisp host_ed host_db host_rx host_ge host_win
                        benchmark::benchmark)
  add_dependencies(zovozad18_sap_benchmark KvObjHelp18 kv_root)
endif()

# A CYPE report of 10,000 bars with a 2,000-line profile table imported as the user runs it.
if(benchmark_FOUND)
  add_executable(zovozad18_cype_benchmark ${CMAKE_CURRENT_LIST_DIR}/bench/KvImportaCypeBenchmark.cpp)
  set_target_properties(zovozad18_cype_benchmark PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KV_BIN_DIR})
  target_compile_definitions(zovozad18_cype_benchmark PRIVATE KV_BENCH_ROOT="${KV_ROOT_DIR}")
  target_link_libraries(zovozad18_cype_benchmark PRIVATE zovozad18 KvObjects18 host_mfc host_lisp
                        host_ed host_db host_rx host_ge host_win benchmark::benchmark)
  add_dependencies(zovozad18_cype_benchmark KvObjHelp18 kv_root)
endif()
