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

# A drawing of 10,000 members saved, opened, written and read as DXF and pictured, against its
# plain lines and arcs: built into bin/ when Google Benchmark is there, not run by ctest.
find_package(benchmark QUIET)
# It takes its members from the member table of the record tests.
if(benchmark_FOUND AND KV_BUILD_TESTS)
  add_executable(KvObjects18_drawing_benchmark ${CMAKE_CURRENT_LIST_DIR}/bench/ManyMembersBenchmark.cpp)
  set_target_properties(KvObjects18_drawing_benchmark PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KV_BIN_DIR})
  target_compile_definitions(KvObjects18_drawing_benchmark PRIVATE KV_BENCH_ROOT="${KV_ROOT_DIR}")
  target_link_libraries(KvObjects18_drawing_benchmark PRIVATE KvObjects18_members_test_support
                        KvObjects18 host_dxf host_giscene host_gi host_db host_rx host_ge host_win
                        benchmark::benchmark)
  add_dependencies(KvObjects18_drawing_benchmark KvObjHelp18)
endif()
