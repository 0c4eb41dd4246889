# Adds the folder itself when it holds a CMakeLists.txt, otherwise every subfolder
# (recursively) that does, in name order.
function(suite_add_subdirectories base)
  set(dir "${CMAKE_CURRENT_SOURCE_DIR}/${base}")
  if(NOT IS_DIRECTORY "${dir}")
    return()
  endif()
  if(EXISTS "${dir}/CMakeLists.txt")
    add_subdirectory("${dir}")
    return()
  endif()
  suite_add_each_subfolder("${base}/")
endfunction()

# Calls suite_add_subdirectories for each folder directly below <prefix> (a path relative to the
# current source folder ending in "/", or "" for the current folder itself), in name order.
function(suite_add_each_subfolder prefix)
  set(dir "${CMAKE_CURRENT_SOURCE_DIR}/${prefix}")
  file(GLOB children LIST_DIRECTORIES true RELATIVE "${dir}" "${dir}*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${dir}${child}")
      suite_add_subdirectories("${prefix}${child}")
    endif()
  endforeach()
endfunction()

# A test program's own sources are compiled at -O1 outside Debug builds: they are compiled far
# more often than they run long, and -O1 takes about a third less time than -O2 for them. The
# code under test (the libraries they link) keeps the build's optimisation.
function(suite_test_optimisation name)
  target_compile_options(${name} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O1>)
endfunction()

# suite_add_test(<name> SOURCES ... [LIBS ...] [SOUND] [BOTH_SERVERS])
# One GoogleTest program; its cases are discovered when CTest runs, headless.
# SOUND marks tests that play into or listen to the shared sound server: they run one at a time,
# so one test's sound never reaches another's ear.
# BOTH_SERVERS runs every case twice, its sound servers of the test's own being PulseAudio and
# then PipeWire's pulse server (SUITE_SOUND_SERVER; the second run's names end in "@PipeWire").
function(suite_add_test name)
  cmake_parse_arguments(T "SOUND;BOTH_SERVERS" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  suite_test_optimisation(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} suite_test_support GTest::gtest GTest::gmock)
  set(lock)
  if(T_SOUND)
    set(lock RESOURCE_LOCK sound_server)
  endif()
  set(server)
  if(T_BOTH_SERVERS)
    set(server ENVIRONMENT_MODIFICATION "SUITE_SOUND_SERVER=set:pulseaudio")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300 ${lock} ${server})
  if(T_BOTH_SERVERS)
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      TEST_SUFFIX "@PipeWire"
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300 ${lock}
        ENVIRONMENT_MODIFICATION "SUITE_SOUND_SERVER=set:pipewire")
  endif()
endfunction()

# suite_add_bench(<name> SOURCES ... [LIBS ...])
function(suite_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()

# suite_add_program(<name> SOURCES ... [LIBS ...]): one of the suite's executables.
function(suite_add_program name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
  add_dependencies(programs ${name})
endfunction()

# For a folder whose own CMakeLists.txt stops the automatic descent: adds each of its
# subfolders the way suite_add_subdirectories does.
function(suite_add_subfolders)
  suite_add_each_subfolder("")
endfunction()

# suite_add_road(<name> SOURCES ... [LIBS ...] [PROGRAMS ...] [SOUND])
# One program of main-road tests through real windows (tests/e2e/harness): the suite programs it
# starts (PROGRAMS, and the home installer) are built first; its cases carry the label e2e.
function(suite_add_road name)
  cmake_parse_arguments(R "SOUND" "" "SOURCES;LIBS;PROGRAMS" ${ARGN})
  add_executable(${name} ${R_SOURCES})
  suite_test_optimisation(${name})
  target_link_libraries(${name} PRIVATE ${R_LIBS} e2e_harness GTest::gtest_main GTest::gmock)
  add_dependencies(${name} suite-install-home ${R_PROGRAMS})
  set(lock)
  if(R_SOUND)
    set(lock RESOURCE_LOCK sound_server)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS e2e TIMEOUT 180 ${lock})
endfunction()
