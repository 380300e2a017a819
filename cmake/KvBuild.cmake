# Build helpers shared by the host and the suite.
#
#   build/lib/            the host's shared libraries (the platform)
#   build/bin/            kvhost and the other host programs
#   build/root/           the installation root: a copy of data/ plus every module in Support/
#   build/testmodules/    modules built only for tests

set(KV_LIB_DIR ${CMAKE_BINARY_DIR}/lib)
set(KV_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(KV_ROOT_DIR ${CMAKE_BINARY_DIR}/root)
set(KV_TESTMODULE_DIR ${CMAKE_BINARY_DIR}/testmodules)
file(MAKE_DIRECTORY ${KV_LIB_DIR} ${KV_BIN_DIR} ${KV_ROOT_DIR}/Support ${KV_TESTMODULE_DIR})

# Every target sees the host's headers as "win/...", "ge/...", and the suite's by deliverable name.
function(_kv_common target)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/host)
endfunction()

# The host's libraries and the suite's modules all compile with the same flags, so they share one
# precompiled header of the standard headers most of them include: parsing those was a third of
# a source's compile time.
option(KV_LIB_PCH "Libraries and modules share a precompiled header of the standard headers" ON)
function(_kv_lib_pch target)
  if(NOT KV_LIB_PCH)
    return()
  endif()
  if(NOT TARGET kv_lib_pch)
    add_library(kv_lib_pch SHARED ${CMAKE_SOURCE_DIR}/cmake/KvLibPch.cpp)
    # No export macro: g++ refuses a header made with a macro that the compile lacks.
    set_target_properties(kv_lib_pch PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/pch
      DEFINE_SYMBOL "")
    target_precompile_headers(kv_lib_pch PRIVATE
      <algorithm> <cmath> <cstdio> <cstdlib> <cstring> <cwchar> <cwctype> <filesystem>
      <functional> <map> <memory> <optional> <set> <string> <string_view> <unordered_map>
      <utility> <vector>)
    if(CCACHE_PROGRAM)
      target_compile_options(kv_lib_pch PRIVATE -fpch-preprocess)
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM kv_lib_pch)
  if(CCACHE_PROGRAM)
    target_compile_options(${target} PRIVATE -fpch-preprocess)
  endif()
endfunction()

# kv_host_library(<area> SOURCES ... [DEPS ...])
# Target host_<area>, file libkv<area>.so. Its export macro is KV<AREA>_API (defined in the
# area's own headers); KV<AREA>_BUILD is defined while the library itself is compiled.
function(kv_host_library area)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  string(TOUPPER ${area} AREA)
  add_library(host_${area} SHARED ${A_SOURCES})
  set_target_properties(host_${area} PROPERTIES
    OUTPUT_NAME kv${area}
    LIBRARY_OUTPUT_DIRECTORY ${KV_LIB_DIR})
  target_compile_definitions(host_${area} PRIVATE KV${AREA}_BUILD)
  _kv_common(host_${area})
  _kv_lib_pch(host_${area})
  target_link_libraries(host_${area} PUBLIC host_core ${A_DEPS})
endfunction()

# Modules of the suite live in the installation root and find each other through $ORIGIN.
function(_kv_module target name suffix dir)
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${name}
    SUFFIX ${suffix}
    LIBRARY_OUTPUT_DIRECTORY ${dir}
    BUILD_RPATH "$ORIGIN;${KV_LIB_DIR}")
  _kv_common(${target})
  _kv_lib_pch(${target})
  # The module's DllMain is called as the module is mapped and unmapped.
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/KvModuleMain.cpp)
  target_link_libraries(${target} PRIVATE host_win)
  # A module's calls to its own functions stay inside it, as a DLL's do: the modules are loaded
  # into one global scope, and two connection plug-ins export functions of the same name.
  target_link_options(${target} PRIVATE -Wl,-Bsymbolic-functions)
  # Other deliverables include a deliverable's headers by its name: "KV_MorIX/KvString.h".
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
endfunction()

# kv_plugin(<Name> SOURCES ... [DEPS ...] [DIR <folder of the root>] [TEST_ONLY])
# A plug-in: <Name>.arx exporting acrxEntryPoint. Other modules may link against it.
function(kv_plugin name)
  cmake_parse_arguments(A "TEST_ONLY" "DIR" "SOURCES;DEPS" ${ARGN})
  if(A_TEST_ONLY)
    set(dir ${KV_TESTMODULE_DIR})
  elseif(A_DIR)
    set(dir ${KV_ROOT_DIR}/${A_DIR})
  else()
    set(dir ${KV_ROOT_DIR}/Support)
  endif()
  add_library(${name} SHARED ${A_SOURCES})
  _kv_module(${name} ${name} ".arx" ${dir})
  string(TOUPPER ${name} NAME)
  target_compile_definitions(${name} PRIVATE ${NAME}_BUILD)
  target_link_libraries(${name} PUBLIC host_core ${A_DEPS})
  if(NOT A_TEST_ONLY)
    set_property(GLOBAL APPEND PROPERTY KV_MODULES ${name})
  endif()
endfunction()

# kv_program(<Name> SOURCES ... [DEPS ...]): a program of the suite, build/bin/<Name>: its
# application object run by the host's main (host/app/Program.h), with the host's registry and
# files and the scripted user.
function(kv_program name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES} ${CMAKE_SOURCE_DIR}/host/app/src/ProgramMain.cpp)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KV_BIN_DIR})
  _kv_common(${name})
  string(TOUPPER ${name} NAME)
  target_compile_definitions(${name} PRIVATE ${NAME}_BUILD)
  target_link_libraries(${name} PRIVATE host_app host_core ${A_DEPS})
  add_dependencies(${name} kv_root)
endfunction()

# kv_suite_library(<Name> SOURCES ... [DEPS ...]): a shared library of the suite, <Name>.so in Support/.
function(kv_suite_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES})
  _kv_module(${name} ${name} ".so" ${KV_ROOT_DIR}/Support)
  string(TOUPPER ${name} NAME)
  target_compile_definitions(${name} PRIVATE ${NAME}_BUILD)
  target_link_libraries(${name} PUBLIC host_core ${A_DEPS})
  set_property(GLOBAL APPEND PROPERTY KV_MODULES ${name})
endfunction()

# kv_test_support(<name> SOURCES ... [DEPS ...] [INCLUDES ...]): helpers that several test
# binaries of an area share, compiled once into a static library that those tests list in DEPS.
# The including folders are passed on, so tests include the helpers' headers by name.
function(kv_test_support name)
  if(NOT KV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;INCLUDES" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  _kv_common(${name})
  target_link_libraries(${name} PUBLIC ${A_DEPS} GTest::gtest)
  target_include_directories(${name} PUBLIC ${A_INCLUDES})
endfunction()

# The environment every test binary starts in (installation root, a state folder per test),
# compiled once. An object library: nothing refers to it, yet its constructor must run.
function(_kv_test_environment)
  if(TARGET kv_test_environment)
    return()
  endif()
  add_library(kv_test_environment OBJECT ${CMAKE_SOURCE_DIR}/cmake/KvTestEnvironment.cpp)
  target_link_libraries(kv_test_environment PRIVATE GTest::gtest)
  target_compile_definitions(kv_test_environment PRIVATE
    KV_TEST_ROOT="${KV_ROOT_DIR}"
    KV_TEST_STATE_BASE="${CMAKE_BINARY_DIR}/test-state")
endfunction()

# Test code is compiled without optimisation (the libraries it tests keep theirs) and with one
# precompiled header of GoogleTest and the standard headers most tests parse, made once by a
# small program of its own and reused by every test binary: parsing those headers was most of
# a test file's compile time.
set(KV_TEST_FLAGS -O0)
# Test binaries compile their sources in batches, one compile per batch, so that the headers
# they share are parsed once a batch: file-local names must differ between a binary's files.
option(KV_TEST_UNITY "Compile each test binary's sources in batches" ON)
set(KV_TEST_UNITY_BATCH 8 CACHE STRING "Test sources compiled together (0: a binary's all)")
if(KV_TEST_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # A batch includes its sources, so g++ takes a fixture in a source's anonymous namespace for
  # one in a header and warns of each test derived from it.
  list(APPEND KV_TEST_FLAGS -Wno-subobject-linkage)
endif()
if(CCACHE_PROGRAM)
  # ccache caches a compile that uses a precompiled header only through its preprocessed form.
  list(APPEND KV_TEST_FLAGS -fpch-preprocess)
endif()
function(_kv_test_pch)
  if(TARGET kv_test_pch)
    return()
  endif()
  add_executable(kv_test_pch ${CMAKE_SOURCE_DIR}/cmake/KvTestPch.cpp)
  _kv_common(kv_test_pch)
  target_compile_options(kv_test_pch PRIVATE ${KV_TEST_FLAGS})
  target_link_libraries(kv_test_pch PRIVATE GTest::gtest GTest::gmock)
  set_target_properties(kv_test_pch PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/pch)
  target_precompile_headers(kv_test_pch PRIVATE
    <gtest/gtest.h> <gmock/gmock.h>
    <algorithm> <cmath> <cstdio> <cstdlib> <cstring> <filesystem> <fstream> <functional>
    <map> <memory> <sstream> <string> <utility> <vector>)
endfunction()

# kv_test(<name> SOURCES ... [DEPS ...] [INCLUDES <dirs>] [NEEDS <targets built first>]
#         [LABELS <suite>=<label> ...]): a GoogleTest executable registered with ctest, one test
# per suite, labelled "unit" unless LABELS gives the suite another label. Tests run with RUVADID2010 at the build's
# installation root and the host state in a folder of their own, so that no test touches the
# user's files. Nothing is made without KV_BUILD_TESTS, so callers pass everything here rather
# than naming the test target afterwards.
function(kv_test name)
  if(NOT KV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;INCLUDES;NEEDS;LABELS" ${ARGN})
  _kv_test_environment()
  _kv_test_pch()
  add_executable(${name} ${A_SOURCES})
  _kv_common(${name})
  target_compile_options(${name} PRIVATE ${KV_TEST_FLAGS})
  target_precompile_headers(${name} REUSE_FROM kv_test_pch)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    UNITY_BUILD ${KV_TEST_UNITY} UNITY_BUILD_BATCH_SIZE ${KV_TEST_UNITY_BATCH})
  target_link_libraries(${name} PRIVATE ${A_DEPS} kv_test_environment GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    KV_TEST_ROOT="${KV_ROOT_DIR}"
    KV_TEST_MODULE_DIR="${KV_TESTMODULE_DIR}"
    KV_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    KV_TEST_BIN_DIR="${KV_BIN_DIR}")
  # One ctest test per suite of the binary (cmake/KvTestSuites.cmake), found when ctest starts.
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(KV_EXE [==[$<TARGET_FILE:${name}>]==])
set(KV_NAME [==[${name}]==])
set(KV_LIST [==[${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.txt]==])
set(KV_ENV [==[RUVADID2010=${KV_ROOT_DIR}]==])
set(KV_LABELS [==[${A_LABELS}]==])
include([==[${CMAKE_SOURCE_DIR}/cmake/KvTestSuites.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
  add_dependencies(${name} kv_root ${A_NEEDS})
  if(A_INCLUDES)
    target_include_directories(${name} PRIVATE ${A_INCLUDES})
  endif()
endfunction()

# kv_fuzz_smoke(<test> TARGET <fuzz target> LABEL <what it reads> LIBRARY <host library>): a
# fuzz project in this folder's fuzz/, built with clang and libFuzzer against the main build's
# library and run a few seconds among the tests (host/dxf/fuzz/RunFuzz.cmake builds and runs it;
# skipped without clang, and not in a sanitizer build: two sanitizer runtimes do not mix).
function(kv_fuzz_smoke name)
  cmake_parse_arguments(A "" "TARGET;LABEL;LIBRARY" "" ${ARGN})
  find_program(KV_CLANGXX NAMES clang++)
  if(NOT KV_BUILD_TESTS OR NOT KV_CLANGXX OR CMAKE_CXX_FLAGS MATCHES "sanitize" OR KV_ASAN)
    return()
  endif()
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/fuzz)
  set(seconds ${KV_DXF_FUZZ_SECONDS})
  if(NOT seconds)
    set(seconds 5)
  endif()
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${dir} -DBUILD_DIR=${CMAKE_BINARY_DIR}/${A_TARGET}
                   -DHOST_DIR=${PROJECT_SOURCE_DIR}/host -DLIBRARY=${A_LIBRARY} -DCLANGXX=${KV_CLANGXX}
                   -DSEEDS=${dir}/corpus -DSECONDS=${seconds} -DTARGET=${A_TARGET}
                   -DNAME=${A_LABEL} -P ${PROJECT_SOURCE_DIR}/host/dxf/fuzz/RunFuzz.cmake)
  set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "fuzz smoke run skipped" TIMEOUT 600)
endfunction()

# The installation root is rebuilt from data/ on every build; modules are written into it directly.
function(kv_install_root)
  add_custom_target(kv_root ALL
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data ${KV_ROOT_DIR}
    COMMENT "Laying out the installation root")
endfunction()

# kv_root_drawings(<target> FOLDER <folder of the root> SCRIPTS <name.scr>... [SLIDES]): drawing
# files of the installation root that kvhost draws at build time, each script saving <name>.dwg
# (and with SLIDES its slide <name>.sld) into the folder, which is its working folder.
function(kv_root_drawings target)
  cmake_parse_arguments(A "SLIDES" "FOLDER" "SCRIPTS" ${ARGN})
  set(dir ${KV_ROOT_DIR}/${A_FOLDER})
  set(state ${CMAKE_BINARY_DIR}/root-drawings-state)
  file(MAKE_DIRECTORY ${dir} ${state})
  set(drawings)
  foreach(script IN LISTS A_SCRIPTS)
    get_filename_component(script ${script} ABSOLUTE)
    get_filename_component(name ${script} NAME_WE)
    set(outputs ${dir}/${name}.dwg)
    if(A_SLIDES)
      list(APPEND outputs ${dir}/${name}.sld)
    endif()
    add_custom_command(
      OUTPUT ${outputs}
      COMMAND ${CMAKE_COMMAND} -E rm -f ${outputs}
      COMMAND $<TARGET_FILE:kvhost> --state ${state}/${name} ${script} > ${state}/${name}.log
      WORKING_DIRECTORY ${dir}
      DEPENDS kvhost ${script}
      COMMENT "Drawing ${A_FOLDER}/${name}")
    list(APPEND drawings ${dir}/${name}.dwg)
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${drawings})
  add_dependencies(${target} kv_root)
endfunction()

# kv_resources(<target> <script.rc> [INCLUDES <dirs>]): the module's resources (dialogs,
# menus, strings, bitmaps, icons, files), compiled from its resource script by kvrc when the
# module is built and handed over when it is loaded. A fault of the script fails the build
# with its file and line. One script per module, as a module has one resource section.
function(kv_resources target script)
  cmake_parse_arguments(A "" "" "INCLUDES" ${ARGN})
  get_filename_component(script ${script} ABSOLUTE)
  get_target_property(earlier ${target} KV_RESOURCE_SCRIPT)
  if(earlier)
    message(FATAL_ERROR "${target} has its resources from ${earlier} already")
  endif()
  set_target_properties(${target} PROPERTIES KV_RESOURCE_SCRIPT ${script})
  get_filename_component(stem ${script} NAME_WE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_${stem}_rc.cpp)
  set(includes)
  foreach(dir IN LISTS A_INCLUDES)
    get_filename_component(dir ${dir} ABSOLUTE)
    list(APPEND includes -I ${dir})
  endforeach()
  add_custom_command(OUTPUT ${out}
    COMMAND kvrc ${script} -o ${out} --depfile ${out}.d ${includes}
    DEPENDS kvrc ${script}
    DEPFILE ${out}.d
    COMMENT "Compiling the resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
