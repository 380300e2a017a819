# Runs the layering check on the fixture tree: clean while the faulty module is not built,
# failing with each of its faults, and only those, once it is.
#   cmake -DCHECKER=<CheckSuiteLayers.cmake> -DFIXTURES=<folder> -P CheckFixtures.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT CHECKER OR NOT FIXTURES)
  message(FATAL_ERROR "usage: cmake -DCHECKER=<script> -DFIXTURES=<folder> -P CheckFixtures.cmake")
endif()

function(run manifest)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DROOT=${FIXTURES} -DHOST_DIR=${FIXTURES}/host
            -DTABLE=${FIXTURES}/table.txt -DMANIFEST=${FIXTURES}/${manifest} -P ${CHECKER}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(rc ${rc} PARENT_SCOPE)
  set(out "${out}${err}" PARENT_SCOPE)
endfunction()

set(failures "")
run(built-good.cmake)
if(NOT rc EQUAL 0)
  string(APPEND failures "The clean modules failed the check:\n${out}\n")
endif()

run(built-all.cmake)
if(rc EQUAL 0)
  string(APPEND failures "A faulty module passed the check:\n${out}\n")
endif()
foreach(expected
    "Bad links Other, which its row does not list"
    "app/Bad/src/Bad.cpp: #include \"Other/Other.h\" (Bad does not link Other)"
    "app/Bad/src/Bad.cpp: #include \"shared/Util.h\" (ambiguous: app/shared, app/Bad/shared)"
    "app/Bad/src/Bad.cpp: using namespace kved; (the host's own namespace)"
    "app/Bad/src/Bad.cpp: int bad() { return kvdb::count(); } (the host's own namespace)")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    string(APPEND failures "Not reported: ${expected}\n")
  endif()
endforeach()
# The clean module's comment and tests, and the links of what is fine, are not faults.
foreach(unexpected "app/Good" "Bad.cpp: #include \"Base/Base.h\"" "Bad links Base"
                   "Bad links Shared" "Bad.cpp: #include \"db/Objects.h\"")
  string(FIND "${out}" "${unexpected}" at)
  if(NOT at EQUAL -1)
    string(APPEND failures "Reported though fine: ${unexpected}\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}Output of the faulty run:\n${out}")
endif()
message(STATUS "The layering check passes the clean fixture and reports each fault of the other")
