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

# tiptoe_add_library(name SOURCES ... LIBS ...): a static library with the repository root on its
# include path.
function(tiptoe_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# tiptoe_add_test(name SOURCES ... LIBS ...): a GoogleTest binary whose cases CTest lists one by one.
function(tiptoe_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES NO_PRETTY_TYPES
    PROPERTIES ENVIRONMENT "TIPTOE_CONTENT=${PROJECT_SOURCE_DIR}/content;TIPTOE_GENERATED=${TIPTOE_GENERATED_DIR}")
endfunction()

# tiptoe_add_bench(name SOURCES ... LIBS ...): a Google Benchmark binary, run by `./run bench`.
function(tiptoe_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  set_property(GLOBAL APPEND PROPERTY TIPTOE_BENCHES ${name})
endfunction()
