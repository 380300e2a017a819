# The member fixtures and the table of member classes, shared with the rolled-section tests.
kv_test_support(KvObjects18_members_test_support
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/MembersTestSupport.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/MemberRecordRows.cpp
  DEPS kv_session KvObjects18_types_test_support KvObjects18 KV_MorIX host_db host_rx host_ge host_win
  INCLUDES ${CMAKE_CURRENT_LIST_DIR}/tests ${CMAKE_CURRENT_LIST_DIR}/../object/tests
           ${CMAKE_CURRENT_LIST_DIR}/../rolled/tests)

kv_test(KvObjects18_members_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvMemberFrameTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvUDobradoTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvCantoneiraDobradaTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvBuiltUpAnglesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvCartolaZTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvAngleRecordTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvBuiltUpTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvMemberRecordTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvMemberClassRecordTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvMemberListTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvStudBoltsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvBarraRedondaTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvISoldadoTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvChapaTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/KvHiddenEdgePictureTest.cpp
  DEPS KvObjects18_members_test_support KvObjects18 KV_MorIX host_giscene host_gi host_lisp host_ed host_db host_rx host_ge host_win)
if(TARGET KvObjects18_members_tests)
  target_include_directories(KvObjects18_members_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}
                             ${CMAKE_CURRENT_LIST_DIR}/../object/tests ${CMAKE_CURRENT_LIST_DIR}/../types/tests)
  add_dependencies(KvObjects18_members_tests KvObjHelp18)
endif()

# The member benchmark: a timed program, built, not run by ctest. The member table of the
# record tests gives it one member of each class.
if(TARGET KvObjects18_members_test_support)
  add_executable(KvObjects18_members_benchmark ${CMAKE_CURRENT_LIST_DIR}/bench/MembersBenchmark.cpp)
  set_target_properties(KvObjects18_members_benchmark PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KV_BIN_DIR})
  target_compile_definitions(KvObjects18_members_benchmark PRIVATE KV_BENCH_ROOT="${KV_ROOT_DIR}")
  target_link_libraries(KvObjects18_members_benchmark PRIVATE KvObjects18_members_test_support
                        KvObjects18 host_gi host_db host_rx host_ge host_win)
  add_dependencies(KvObjects18_members_benchmark KvObjHelp18)
endif()
