# Builds the fuzz target with clang (a configure of its own) and runs it for SECONDS on a
# copy of the seed corpus. Run with cmake -P; a machine without libFuzzer skips.
# TARGET names the target (the DXF reader's unless told), NAME the reader in messages.
if(NOT DEFINED TARGET)
  set(TARGET dxf_reader_fuzz)
endif()
if(NOT DEFINED NAME)
  set(NAME DXF)
endif()
foreach(var SOURCE_DIR BUILD_DIR HOST_DIR DXF_LIBRARY CLANGXX SEEDS SECONDS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunFuzz.cmake needs -D${var}=...")
  endif()
endforeach()

if(NOT EXISTS "${BUILD_DIR}/CMakeCache.txt")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR} -DCMAKE_CXX_COMPILER=${CLANGXX}
            -DKV_HOST_DIR=${HOST_DIR} -DKV_DXF_LIBRARY=${DXF_LIBRARY}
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
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET} RESULT_VARIABLE built OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "building the fuzz target failed:\n${out}")
endif()

set(corpus "${BUILD_DIR}/corpus-${TARGET}")
file(MAKE_DIRECTORY "${corpus}")
file(GLOB seeds "${SEEDS}/*")
file(COPY ${seeds} DESTINATION "${corpus}")
execute_process(
  COMMAND ${BUILD_DIR}/${TARGET} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
          ${corpus}
  RESULT_VARIABLE fuzzed OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT fuzzed EQUAL 0)
  message(FATAL_ERROR "the ${NAME} fuzz target failed:\n${out}")
endif()
string(REGEX MATCH "stat::number_of_executed_units: *[0-9]+" runs "${out}")
message("${NAME} fuzz smoke run passed (${runs})")
