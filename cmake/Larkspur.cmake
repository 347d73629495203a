# Shared build rules: warnings, sanitizers, and the helpers that add libraries,
# tests, test tools, benchmarks and fuzz targets with one line each.

include_guard(GLOBAL)

add_compile_options(-Wall -Wextra)
# Keep shared libraries that a program does not use out of its dependency list.
add_link_options(-Wl,--as-needed)

# The undefined-behaviour checks: GCC's "undefined" leaves out a float
# converted to an integer type that cannot hold it, clang's has it; naming
# it gives both compilers the same set. Every report ends the program, so a
# test or a fuzz run cannot pass over one.
set(LARKSPUR_UB_CHECKS undefined,float-cast-overflow)

if(LARKSPUR_SANITIZE)
  add_compile_options(-fsanitize=address,${LARKSPUR_UB_CHECKS} -fno-sanitize-recover=${LARKSPUR_UB_CHECKS}
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,${LARKSPUR_UB_CHECKS})
endif()

if(LARKSPUR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "LARKSPUR_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,${LARKSPUR_UB_CHECKS}
                      -fno-sanitize-recover=${LARKSPUR_UB_CHECKS} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,${LARKSPUR_UB_CHECKS})
endif()

# Settings every target of the project shares: sources are included from the
# repository root ("platform/core/Stream.h").
function(larkspur_target_defaults target)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_features(${target} PUBLIC cxx_std_20)
endfunction()

# larkspur_add_library(NAME <name> [SHARED] [SUBDIRS a b ...])
# Adds a library made of every .cpp/.c file of the folder (and the listed
# subfolders). A subfolder may hold "deps.cmake", included with the library's
# name in LARKSPUR_LIBRARY, to link what that subfolder needs.
function(larkspur_add_library)
  cmake_parse_arguments(ARG "SHARED" "NAME" "SUBDIRS" ${ARGN})
  set(kind STATIC)
  if(ARG_SHARED)
    set(kind SHARED)
  endif()
  add_library(${ARG_NAME} ${kind})
  larkspur_target_defaults(${ARG_NAME})
  set(dirs .)
  list(APPEND dirs ${ARG_SUBDIRS})
  foreach(dir IN LISTS dirs)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
      file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp
                                       ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.c)
      if(srcs)
        target_sources(${ARG_NAME} PRIVATE ${srcs})
      endif()
      if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/deps.cmake)
        set(LARKSPUR_LIBRARY ${ARG_NAME})
        include(${CMAKE_CURRENT_SOURCE_DIR}/${dir}/deps.cmake)
      endif()
    endif()
  endforeach()
  get_target_property(have ${ARG_NAME} SOURCES)
  if(NOT have)
    # A folder without code yet still gives a linkable library.
    target_sources(${ARG_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
endfunction()

# larkspur_scripted_program(<program>)
# In a build for scripted runs and tests (LARKSPUR_INPUT_SCRIPTS) the program
# runs the input script LARKSPUR_INPUT_SCRIPT names; other builds leave the
# automation (platform/automation) out of it.
function(larkspur_scripted_program target)
  if(LARKSPUR_INPUT_SCRIPTS)
    target_link_libraries(${target} PRIVATE platform_automation_start)
  endif()
endfunction()

# larkspur_add_tool(NAME <name> SOURCES ... LIBS ...)
# A small program built with the tests (test utilities in tests/tools/).
function(larkspur_add_tool)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  larkspur_target_defaults(${ARG_NAME})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS})
  set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
endfunction()

# larkspur_add_fuzz_target(NAME <name> SOURCES ... LIBS ...)
# With LARKSPUR_FUZZ the target is a libFuzzer binary that ctest runs for a few
# seconds on fuzz/corpus/<name>; otherwise it is built with a small main that
# replays that corpus, so every seed stays a regression test.
function(larkspur_add_fuzz_target)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  set(corpus ${CMAKE_SOURCE_DIR}/fuzz/corpus/${ARG_NAME})
  set(target fuzz_${ARG_NAME})
  if(LARKSPUR_FUZZ)
    add_executable(${target} ${ARG_SOURCES})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${target} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
  endif()
  larkspur_target_defaults(${target})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  if(LARKSPUR_FUZZ)
    set(work ${CMAKE_BINARY_DIR}/fuzz/corpus-${ARG_NAME})
    if(NOT DEFINED LARKSPUR_FUZZ_SECONDS)
      set(LARKSPUR_FUZZ_SECONDS 5)
    endif()
    add_test(NAME fuzz.${ARG_NAME}
             COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
                     ${CMAKE_SOURCE_DIR}/fuzz/run_fuzzer.sh $<TARGET_FILE:${target}>
                     ${corpus} ${work} ${LARKSPUR_FUZZ_SECONDS})
  else()
    add_test(NAME fuzz_replay.${ARG_NAME} COMMAND ${target} ${corpus})
  endif()
endfunction()

# larkspur_add_benchmark(NAME <name> SOURCES ... LIBS ...)
function(larkspur_add_benchmark)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  set(target bench_${ARG_NAME})
  add_executable(${target} ${ARG_SOURCES})
  larkspur_target_defaults(${target})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
