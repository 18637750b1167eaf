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

# Precompiled headers: the libraries' files and the test files are each compiled on a header
# made once per build from cmake/precompiled/<KIND>.h (Libraries; Readers, which adds the JSON
# library; Tests), instead of parsing the standard library (and for readers and tests the JSON
# library and GoogleTest) in every file.
#
# The system's feature macros that some packages' flags bring (SDL's _REENTRANT, the mixer's
# _DEFAULT_SOURCE and _XOPEN_SOURCE) are defined for every such file, and every one is built for
# threads, so that all of them can share the header; with the GNU extensions on, as C++ always has
# them, the macros change nothing.
set(TIPTOE_FEATURE_MACROS _REENTRANT _DEFAULT_SOURCE _XOPEN_SOURCE=600)

function(tiptoe_precompiled_flags target)
  target_compile_options(${target} PRIVATE -pthread)
  target_compile_definitions(${target} PRIVATE ${TIPTOE_FEATURE_MACROS})
  # The compiler cache takes a file built on a precompiled header only when told to trust the
  # header's definitions and time macros.
  if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER
                 env CCACHE_SLOPPINESS=pch_defines,time_macros ${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
endfunction()

# tiptoe_precompiled_header(KIND [OPTIONS ...] [LIBS ...]): the target tiptoe_<KIND>_headers,
# which makes the header. It carries only what the header needs (the LIBS whose headers it
# reads): a file may add definitions of its own to the precompiled ones, but not drop any.
function(tiptoe_precompiled_header kind)
  cmake_parse_arguments(ARG "" "" "OPTIONS;LIBS" ${ARGN})
  set(name tiptoe_${kind}_headers)
  add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/precompiled/${kind}.cpp)
  tiptoe_precompiled_flags(${name})
  target_compile_options(${name} PRIVATE ${ARG_OPTIONS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/precompiled/${kind}.h)
  # With clang the header records no times of the files it was made from, so that a header made
  # afresh from the same files is the same key for the compiler cache.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${name} PRIVATE -Xclang -fno-pch-timestamp)
  endif()
endfunction()

# tiptoe_precompiled(target KIND): the target's own files are compiled on the header of KIND.
# The JSON library in a header pays only with clang, which instantiates its templates once in the
# header; gcc reads a header whole and instantiates them in every file again, so with gcc the
# readers use the libraries' header.
function(tiptoe_precompiled target kind)
  if(kind STREQUAL "Readers" AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(kind Libraries)
  endif()
  tiptoe_precompiled_flags(${target})
  target_precompile_headers(${target} REUSE_FROM tiptoe_${kind}_headers)
endfunction()

# tiptoe_add_library(name SOURCES ... LIBS ... [PRECOMPILED kind]): a static library with the
# repository root on its include path, compiled on the precompiled header of the kind (Libraries
# unless given).
function(tiptoe_add_library name)
  cmake_parse_arguments(ARG "" "PRECOMPILED" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_PRECOMPILED)
    set(ARG_PRECOMPILED Libraries)
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  tiptoe_precompiled(${name} ${ARG_PRECOMPILED})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  tiptoe_record_links(${name} ${ARG_LIBS})
endfunction()

# tiptoe_test_flags(target): compiles the target's own files as test code. Its cases and fixtures
# are compiled unoptimised: the game code they call keeps the preset's optimisation, so the run
# takes as long, and a test file compiles in less than half the time (the assertion macros expand
# to much code for the optimiser).
set(TIPTOE_TEST_OPTIONS -O0)
function(tiptoe_test_flags target)
  target_compile_options(${target} PRIVATE ${TIPTOE_TEST_OPTIONS})
  tiptoe_precompiled(${target} Tests)
endfunction()

# tiptoe_add_test(name SOURCES ... LIBS ...): a GoogleTest binary whose cases CTest lists one by one.
function(tiptoe_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  tiptoe_test_flags(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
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
