# Run by ctest (through the test directory's TEST_INCLUDE_FILES) before it runs anything: asks a
# test binary for its tests and registers one ctest test per suite, "<binary>.<suite>", running
# that suite's tests in one process. A process per test spent most of the suite's time starting
# processes; a suite is small enough that ctest still spreads the work over every core.
# The list is kept beside the binary and asked for again only when the binary is newer.
#   KV_EXE, KV_NAME, KV_LIST (the kept list), KV_ENV (the tests' environment), KV_LABELS
#   ("suite=label;..." pairs)
if(NOT EXISTS "${KV_EXE}")
  add_test("${KV_NAME}_NOT_BUILT" "${KV_NAME}_NOT_BUILT")
  return()
endif()

if(NOT EXISTS "${KV_LIST}" OR "${KV_EXE}" IS_NEWER_THAN "${KV_LIST}")
  execute_process(COMMAND "${KV_EXE}" --gtest_list_tests
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status
    TIMEOUT 60)
  if(NOT status EQUAL 0)
    # Registered all the same, so that the failure shows in the run instead of nothing.
    add_test("${KV_NAME}_LIST_FAILED" "${KV_EXE}" --gtest_list_tests)
    return()
  endif()
  set(suites)
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    # A suite's line ends with "." (a typed or parameterised one has a "# ..." note after it);
    # its tests' lines start with blanks.
    if(line MATCHES "^([^ #][^ ]*)\\.( *#.*)?$")
      list(APPEND suites "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  file(WRITE "${KV_LIST}" "${suites}")
endif()

file(READ "${KV_LIST}" suites)
foreach(suite IN LISTS suites)
  set(test "${KV_NAME}.${suite}")
  add_test("${test}" "${KV_EXE}" "--gtest_filter=${suite}.*")
  set(labels unit)
  foreach(pair IN LISTS KV_LABELS)
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 which)
    list(GET pair 1 label)
    if(which STREQUAL suite)
      set(labels ${label})
    endif()
  endforeach()
  set_tests_properties("${test}" PROPERTIES ENVIRONMENT "${KV_ENV}" LABELS "${labels}")
endforeach()
