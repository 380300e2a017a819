# The suite's layers, checked as the host's are: every module of suite-layers/deliverables.txt
# that is built links and includes only what its row lists, qualifies its topic includes and
# calls nothing of the host's own namespaces (CheckSuiteLayers.cmake). A second test runs the
# checker on the small trees in suite-layers/fixtures, so that a checker that passes anything
# fails too.
function(kv_suite_layers_tests)
  if(NOT KV_BUILD_TESTS)
    return()
  endif()
  set(dir ${CMAKE_SOURCE_DIR}/cmake/suite-layers)
  set(table ${dir}/deliverables.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  file(STRINGS ${table} rows REGEX "^[A-Za-z]")
  # The links and include folders as the build has them, generator expressions evaluated, so
  # that what one target passes on to another is counted where it arrives.
  set(built "")
  set(content "")
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "^helper[ \t]+" "" row "${row}")
    string(REGEX MATCH "^[A-Za-z0-9_]+" name "${row}")
    if(NOT TARGET ${name})
      continue()
    endif()
    list(APPEND built ${name})
    string(APPEND content "set(KV_LINKS_${name} \"$<TARGET_PROPERTY:${name},LINK_LIBRARIES>\")\n"
                          "set(KV_INCLUDES_${name} \"$<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>\")\n")
  endforeach()
  set(manifest ${CMAKE_BINARY_DIR}/suite-layers/manifest.cmake)
  file(GENERATE OUTPUT ${manifest} CONTENT "set(KV_BUILT \"${built}\")\n${content}")

  add_test(NAME suite_layers
           COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -DHOST_DIR=${CMAKE_SOURCE_DIR}/host
                   -DTABLE=${table} -DMANIFEST=${manifest}
                   -P ${CMAKE_SOURCE_DIR}/cmake/CheckSuiteLayers.cmake)
  add_test(NAME suite_layers_fixtures
           COMMAND ${CMAKE_COMMAND} -DCHECKER=${CMAKE_SOURCE_DIR}/cmake/CheckSuiteLayers.cmake
                   -DFIXTURES=${dir}/fixtures -P ${dir}/CheckFixtures.cmake)
endfunction()
