# Sources of a deliverable are collected per folder; each tests/ folder becomes one
# GoogleTest program registered with CTest.

# suite_sources(<out-var> <dir>...): every .cpp below the given folders, tests excluded.
function(suite_sources out)
  set(all)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(FILTER found EXCLUDE REGEX "/tests/")
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# Test code is built for compile speed: no optimisation and line tables only (optimising the
# test bodies took most of a test file's time), and the test framework's header parsed once
# (the precompiled header of suite_test_main). The libraries under test keep the build type's
# flags. Position-independent test programs (those linking Qt) cannot use that header and get
# one of their own.
# The standard headers nearly every file parses: most of a small file's compile time.
set(SUITE_STD_PCH <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <cstring> <filesystem>
  <fstream> <functional> <map> <memory> <mutex> <optional> <sstream> <string> <string_view>
  <thread> <unordered_map> <vector>)
set(SUITE_TEST_PCH <gtest/gtest.h> ${SUITE_STD_PCH})

# suite_library_pch(<target> <header>...): the standard headers and the library's own central
# headers (those most of its files include) parsed once for the whole library.
# A library with no central headers of its own shares the first such library's header (the
# standard headers only), so they are parsed once for all of them.
function(suite_library_pch target)
  get_property(std_owner GLOBAL PROPERTY SUITE_STD_PCH_OWNER)
  if(ARGN OR NOT std_owner)
    target_precompile_headers(${target} PRIVATE ${SUITE_STD_PCH} ${ARGN})
    if(NOT ARGN)
      set_property(GLOBAL PROPERTY SUITE_STD_PCH_OWNER ${target})
    endif()
  else()
    target_precompile_headers(${target} REUSE_FROM ${std_owner})
  endif()
endfunction()

# Libraries compile in batches of files, one translation unit a batch: a header and every
# inline function it brings is then compiled once a batch instead of once a file, which takes
# about a third off a first build. Files of one batch share their file-local names, so a file
# whose file-local names (anonymous namespace, static) another file of its library also
# defines is compiled alone: suite_unity(<target> ALONE <file>...), files relative to the
# calling folder. A new clash shows as a redefinition or an ambiguous name at build time.
option(SUITE_UNITY_BUILD "Compile the libraries in batches of files" ON)
function(suite_unity target)
  cmake_parse_arguments(SU "" "" "ALONE" ${ARGN})
  if(SUITE_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    if(SU_ALONE)
      set_source_files_properties(${SU_ALONE} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endif()
endfunction()

# A folder may set SUITE_TEST_EXTRA_PCH to headers its test programs share (the subsystem's
# central headers); the first program with that set builds the header and the others use it.
function(suite_test_compile_options target)
  target_compile_options(${target} PRIVATE -O0 -g1)
  if(SUITE_FUZZ)
    return()
  endif()
  get_target_property(pic ${target} POSITION_INDEPENDENT_CODE)
  if(target STREQUAL "suite_test_main")
    target_precompile_headers(${target} PRIVATE ${SUITE_TEST_PCH})
    return()
  endif()
  if(NOT pic AND NOT SUITE_TEST_EXTRA_PCH)
    target_precompile_headers(${target} REUSE_FROM suite_test_main)
    return()
  endif()
  string(MD5 key "${pic};${SUITE_TEST_EXTRA_PCH}")
  get_property(owner GLOBAL PROPERTY SUITE_TEST_PCH_OWNER_${key})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${SUITE_TEST_PCH} ${SUITE_TEST_EXTRA_PCH})
    set_property(GLOBAL PROPERTY SUITE_TEST_PCH_OWNER_${key} ${target})
  endif()
endfunction()

# suite_tests(<root> <libs>...): one test program per tests/ folder below <root>.
function(suite_tests root)
  file(GLOB_RECURSE cpps CONFIGURE_DEPENDS "${root}/*.cpp")
  list(FILTER cpps INCLUDE REGEX "/tests/[^/]+\\.cpp$")
  set(dirs)
  foreach(f ${cpps})
    get_filename_component(d ${f} DIRECTORY)
    list(APPEND dirs ${d})
  endforeach()
  if(dirs)
    list(REMOVE_DUPLICATES dirs)
  endif()
  foreach(d ${dirs})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${d})
    string(REPLACE "/tests" "" rel ${rel})
    string(REPLACE "/" "_" name ${rel})
    set(name "test_${name}")
    file(GLOB srcs CONFIGURE_DEPENDS "${d}/*.cpp")
    add_executable(${name} ${srcs})
    target_link_libraries(${name} PRIVATE ${ARGN} suite_test_main GTest::gtest GTest::gmock)
    target_include_directories(${name} PRIVATE ${d})
    # A folder may name in SUITE_QT_TEST_PROGRAMS test programs that also drive the Qt
    # front-end; they are linked with it here, before their precompiled header is chosen, since
    # Qt makes them position-independent.
    if(name IN_LIST SUITE_QT_TEST_PROGRAMS)
      find_package(Qt6 REQUIRED COMPONENTS Test)
      target_link_libraries(${name} PRIVATE frontend_qt Qt6::Test)
    endif()
    if("frontend_qt" IN_LIST ARGN OR name IN_LIST SUITE_QT_TEST_PROGRAMS)
      set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    endif()
    suite_test_compile_options(${name})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
    suite_test_environment(${name})
  endforeach()
endfunction()

# Every test runs with HOME (and the XDG folders) in a fresh folder of the build tree, checked
# to be empty after the tests; test programs move to a private folder of their own at start
# (platform/testing/TestMain.cpp), programs run through cmake/private-home.
set(SUITE_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)

# suite_test_environment(<test>...): the environment and the HOME check for tests.
function(suite_test_environment)
  foreach(t ${ARGN})
    set_property(TEST ${t} PROPERTY ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen"
      "SUITE_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
      "SUITE_BINARY_DIR=${CMAKE_BINARY_DIR}"
      "HOME=${SUITE_TEST_HOME}"
      "XDG_CONFIG_HOME=${SUITE_TEST_HOME}/.config"
      "XDG_DATA_HOME=${SUITE_TEST_HOME}/.local/share"
      "XDG_CACHE_HOME=${SUITE_TEST_HOME}/.cache"
      "XDG_STATE_HOME=${SUITE_TEST_HOME}/.local/state")
    set_property(TEST ${t} APPEND PROPERTY FIXTURES_REQUIRED home_untouched)
  endforeach()
endfunction()

# suite_program_test(<name> <program> <args>...): a test that runs one of the programs in a
# private home folder.
function(suite_program_test name program)
  add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/cmake/private-home $<TARGET_FILE:${program}> ${ARGN})
  set_tests_properties(${name} PROPERTIES TIMEOUT 60)
  suite_test_environment(${name})
endfunction()

# The HOME check itself: a fixture around every test.
function(suite_home_check)
  add_test(NAME home_prepare COMMAND ${CMAKE_COMMAND} -DSTEP=prepare -DHOME_DIR=${SUITE_TEST_HOME}
    -P ${CMAKE_SOURCE_DIR}/cmake/HomeCheck.cmake)
  add_test(NAME home_untouched COMMAND ${CMAKE_COMMAND} -DSTEP=check -DHOME_DIR=${SUITE_TEST_HOME}
    -P ${CMAKE_SOURCE_DIR}/cmake/HomeCheck.cmake)
  set_tests_properties(home_prepare PROPERTIES FIXTURES_SETUP home_untouched)
  set_tests_properties(home_untouched PROPERTIES FIXTURES_CLEANUP home_untouched)
endfunction()
