# Builds the fuzz target with clang (a configure of its own, unless the tree's fuzz build
# has it) and runs it for SECONDS on a copy of the seed corpus. Run with cmake -P; a machine
# without libFuzzer skips.
# TARGET names the target (the DXF reader's unless told), NAME the reader in messages.
if(NOT DEFINED TARGET)
  set(TARGET dxf_reader_fuzz)
endif()
if(NOT DEFINED NAME)
  set(NAME DXF)
endif()
# LIBRARY names the one library of the main build a target links, for targets other than
# the DXF and drawing-file readers'.
if(NOT DEFINED DXF_LIBRARY AND DEFINED LIBRARY)
  set(DXF_LIBRARY "${LIBRARY}")
endif()
foreach(var SOURCE_DIR BUILD_DIR HOST_DIR DXF_LIBRARY CLANGXX SEEDS SECONDS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunFuzz.cmake needs -D${var}=...")
  endif()
endforeach()

# Where the tree's fuzz build (preset "fuzz": the whole exchange and database libraries
# instrumented) is configured, its target of the same reader runs instead (FUZZ_BUILD and
# FUZZ_TARGET): brought up to date, then run on the seeds.
set(fuzzer "")
if(DEFINED FUZZ_BUILD AND DEFINED FUZZ_TARGET AND EXISTS "${FUZZ_BUILD}/CMakeCache.txt")
  file(STRINGS "${FUZZ_BUILD}/CMakeCache.txt" fuzz_on REGEX "^KV_FUZZ:BOOL=ON$")
  if(fuzz_on)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${FUZZ_BUILD} --target ${FUZZ_TARGET}
                    RESULT_VARIABLE built OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT built EQUAL 0)
      message(FATAL_ERROR "building ${FUZZ_TARGET} in ${FUZZ_BUILD} failed:\n${out}")
    endif()
    set(fuzzer "${FUZZ_BUILD}/host/dxf/${FUZZ_TARGET}")
    message("${NAME} fuzz smoke run on the fuzz build's ${FUZZ_TARGET}")
  endif()
endif()

if(NOT fuzzer AND NOT EXISTS "${BUILD_DIR}/CMakeCache.txt")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR} -DCMAKE_CXX_COMPILER=${CLANGXX}
            -DKV_HOST_DIR=${HOST_DIR} -DKV_DXF_LIBRARY=${DXF_LIBRARY} -DKV_LIBRARY=${DXF_LIBRARY}
    RESULT_VARIABLE configured OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT configured EQUAL 0)
    file(REMOVE_RECURSE "${BUILD_DIR}")
    if(out MATCHES "libFuzzer is not available")
      message("${NAME} fuzz smoke run skipped: libFuzzer is not available")
      return()
    endif()
    message(FATAL_ERROR "configuring the fuzz target failed:\n${out}")
  endif()
endif()
if(NOT fuzzer)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                  RESULT_VARIABLE built OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT built EQUAL 0)
    message(FATAL_ERROR "building the fuzz target failed:\n${out}")
  endif()
  set(fuzzer "${BUILD_DIR}/${TARGET}")
endif()

set(corpus "${BUILD_DIR}/corpus-${TARGET}")
file(MAKE_DIRECTORY "${corpus}")
file(GLOB seeds "${SEEDS}/*")
file(COPY ${seeds} DESTINATION "${corpus}")
execute_process(
  COMMAND ${fuzzer} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
          ${corpus}
  RESULT_VARIABLE fuzzed OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT fuzzed EQUAL 0)
  message(FATAL_ERROR "the ${NAME} fuzz target failed:\n${out}")
endif()
string(REGEX MATCH "stat::number_of_executed_units: *[0-9]+" runs "${out}")
message("${NAME} fuzz smoke run passed (${runs})")
