# Shared helpers for every folder's CMakeLists.

# Adds every folder below the current one that has a CMakeLists.txt, in name order, looking
# through folders that have none (tests/engine/core), so a new module only needs its own folder.
function(tiptoe_add_subdirectories)
  set(prefix ${ARGV0})
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${prefix}
       ${CMAKE_CURRENT_SOURCE_DIR}/${prefix}/*)
  list(SORT children)
  foreach(child ${children})
    set(path ${prefix}${child})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${path})
      if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${path}/CMakeLists.txt)
        add_subdirectory(${path})
      else()
        tiptoe_add_subdirectories(${path}/)
      endif()
    endif()
  endforeach()
endfunction()

# Every target made here names its sources one by one (no globs): a new file is added to its
# folder's list. Its LIBS must all be targets; tiptoe_check_links, at the end of the top-level
# CMakeLists, stops the configure on one that is not, rather than leaving a library out.
function(tiptoe_record_links name)
  foreach(lib ${ARGN})
    set_property(GLOBAL APPEND PROPERTY TIPTOE_LINKS "${name}>${lib}")
  endforeach()
endfunction()

function(tiptoe_check_links)
  get_property(links GLOBAL PROPERTY TIPTOE_LINKS)
  set(missing)
  foreach(link ${links})
    string(REPLACE ">" ";" pair "${link}")
    list(GET pair 1 lib)
    if(NOT TARGET ${lib})
      list(GET pair 0 user)
      list(APPEND missing "${user} links ${lib}, which no CMakeLists defines")
    endif()
  endforeach()
  if(missing)
    list(JOIN missing "\n  " text)
    message(FATAL_ERROR "Missing libraries:\n  ${text}")
  endif()
endfunction()

# tiptoe_add_library(name SOURCES ... LIBS ...): a static library with the repository root on its
# include path.
function(tiptoe_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  tiptoe_record_links(${name} ${ARG_LIBS})
endfunction()

# tiptoe_test_headers(): the headers of tests/support/CommonHeaders.h, precompiled once for every
# test program (tiptoe_add_test reuses them). The target carries only what the header needs
# (GoogleTest's definitions, -O0 as the tests): a test may add definitions of its own to the
# precompiled ones, but not drop any.
# The system's feature macros that some packages' flags bring (SDL's _REENTRANT, the mixer's
# _DEFAULT_SOURCE and _XOPEN_SOURCE) are defined for every test program, and every one is built
# for threads, so that all of them can share the one header; with the GNU extensions on, as C++
# always has them, the macros change nothing.
set(TIPTOE_TEST_FEATURE_MACROS _REENTRANT _DEFAULT_SOURCE _XOPEN_SOURCE=600)
function(tiptoe_test_headers)
  add_library(tiptoe_test_headers OBJECT ${PROJECT_SOURCE_DIR}/tests/support/CommonHeaders.cpp)
  target_compile_options(tiptoe_test_headers PRIVATE -O0 -pthread)
  target_compile_definitions(tiptoe_test_headers PRIVATE ${TIPTOE_TEST_FEATURE_MACROS})
  target_link_libraries(tiptoe_test_headers PRIVATE GTest::gmock GTest::gtest nlohmann_json::nlohmann_json)
  target_precompile_headers(tiptoe_test_headers PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/CommonHeaders.h)
  # The compiler cache takes a file built on the header only when told to trust the header's
  # definitions and time macros, and, with clang, when the header does not record the times of
  # the files it was made from (otherwise every fresh header is another key).
  if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    set(launcher env CCACHE_SLOPPINESS=pch_defines,time_macros ${CMAKE_CXX_COMPILER_LAUNCHER})
    set_property(GLOBAL PROPERTY TIPTOE_TEST_LAUNCHER "${launcher}")
    set_property(TARGET tiptoe_test_headers PROPERTY CXX_COMPILER_LAUNCHER "${launcher}")
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(tiptoe_test_headers PRIVATE -Xclang -fno-pch-timestamp)
  endif()
endfunction()

# tiptoe_add_test(name SOURCES ... LIBS ...): a GoogleTest binary whose cases CTest lists one by one.
function(tiptoe_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # A test's own code (its cases and fixtures) is compiled unoptimised: the game code it calls
  # keeps the preset's optimisation, so the run takes as long, and a test file compiles in less
  # than half the time (the assertion macros expand to much code for the optimiser).
  target_compile_options(${name} PRIVATE -O0 -pthread)
  target_compile_definitions(${name} PRIVATE ${TIPTOE_TEST_FEATURE_MACROS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  target_precompile_headers(${name} REUSE_FROM tiptoe_test_headers)
  get_property(launcher GLOBAL PROPERTY TIPTOE_TEST_LAUNCHER)
  if(launcher)
    set_property(TARGET ${name} PROPERTY CXX_COMPILER_LAUNCHER "${launcher}")
  endif()
  tiptoe_record_links(${name} ${ARG_LIBS})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES NO_PRETTY_TYPES
    PROPERTIES ENVIRONMENT "TIPTOE_CONTENT=${PROJECT_SOURCE_DIR}/content;TIPTOE_GENERATED=${TIPTOE_GENERATED_DIR}")
endfunction()

# tiptoe_add_bench(name SOURCES ... LIBS ...): a Google Benchmark binary, run by `./run bench`.
function(tiptoe_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  tiptoe_record_links(${name} ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY TIPTOE_BENCHES ${name})
endfunction()

# tiptoe_fuzz_corpus(name out): the folder of a fuzz target's seeds, committed in
# fuzz/corpus/<name>/ or made into the build folder's fuzz-corpus/<name>/ by fuzz/CMakeLists.txt
# (the WAV clips); a target with neither stops the configure step.
function(tiptoe_fuzz_corpus name out)
  foreach(dir ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name} ${CMAKE_BINARY_DIR}/fuzz-corpus/${name})
    if(IS_DIRECTORY ${dir})
      set(${out} ${dir} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "fuzz target ${name} has no seeds (fuzz/corpus/${name}/)")
endfunction()

# tiptoe_add_fuzz(name LIBS ... [RUNS n]): a libFuzzer target (its first library, an object
# library, defines LLVMFuzzerTestOneInput), made only by the clang sanitizer build. CTest replays the committed
# inputs of fuzz/corpus/<name>/ and then runs a bounded pass from a fixed seed, so CI stays
# repeatable; `./run fuzz` runs every target open-ended. New inputs and crash files land in the
# build folder, never in the corpus.
set(TIPTOE_FUZZ_RUNS 20000 CACHE STRING "Inputs the bounded fuzz pass of each CTest entry tries")
function(tiptoe_add_fuzz name)
  cmake_parse_arguments(ARG "" "RUNS" "LIBS" ${ARGN})
  if(NOT TIPTOE_FUZZ)
    return()
  endif()
  if(NOT ARG_RUNS)
    set(ARG_RUNS ${TIPTOE_FUZZ_RUNS})
  endif()
  add_executable(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  tiptoe_record_links(${name} ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY TIPTOE_FUZZERS ${name})

  tiptoe_fuzz_corpus(${name} corpus)
  # The bounded pass starts from an empty folder for its new inputs each time, so every run
  # tries the same inputs.
  set(work ${CMAKE_BINARY_DIR}/fuzz-work/${name})
  set(artifacts ${CMAKE_BINARY_DIR}/fuzz-crashes/${name})
  file(MAKE_DIRECTORY ${artifacts})
  set(env "TIPTOE_CONTENT=${PROJECT_SOURCE_DIR}/content;TIPTOE_GENERATED=${TIPTOE_GENERATED_DIR}")
  add_test(NAME fuzz.${name}.corpus COMMAND ${name} -runs=0 -artifact_prefix=${artifacts}/ ${corpus})
  add_test(NAME fuzz.${name}.bounded
           COMMAND sh -c "rm -rf \"$2\" && mkdir -p \"$2\" && exec \"$1\" -seed=1 -runs=$3 \"-artifact_prefix=$4/\" \"$2\" \"$5\""
                   sh $<TARGET_FILE:${name}> ${work} ${ARG_RUNS} ${artifacts} ${corpus})
  set_tests_properties(fuzz.${name}.corpus fuzz.${name}.bounded PROPERTIES ENVIRONMENT "${env}")
endfunction()
