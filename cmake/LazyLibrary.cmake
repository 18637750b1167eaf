# Back ends mapped on first use. tiptoe_lazy_library(name LIBRARY <.so> USAGE <target>) makes the
# target `name`: it compiles like USAGE (its include folders and definitions) and links, in place
# of the real library, a stand-in whose functions open it on their first call (see
# engine/loader/LazyLibrary.h). With TIPTOE_LAZY_BACKENDS off (another platform, or a build that
# wants the plain link), `name` links USAGE itself.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$")
  set(_lazy_default ON)
else()
  set(_lazy_default OFF)
endif()
option(TIPTOE_LAZY_BACKENDS "Map the window, sound, font and image libraries and curl on first use" ${_lazy_default})
if(TIPTOE_LAZY_BACKENDS)
  enable_language(ASM)
endif()

function(tiptoe_lazy_library name)
  cmake_parse_arguments(ARG "" "LIBRARY;USAGE;LOAD" "DEPENDS" ${ARGN})
  if(NOT TIPTOE_LAZY_BACKENDS)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_USAGE})
    return()
  endif()
  # What dlopen is given: the library's SONAME unless LOAD names a path.
  set(load)
  if(ARG_LOAD)
    set(load --load ${ARG_LOAD})
  endif()
  set(script ${PROJECT_SOURCE_DIR}/cmake/lazy_library.py)
  set(out ${CMAKE_BINARY_DIR}/lazy)
  add_custom_command(
    OUTPUT ${out}/${name}.S ${out}/${name}.cpp
    COMMAND ${Python3_EXECUTABLE} ${script} --library ${ARG_LIBRARY} --name ${name} --out-dir ${out} ${load}
    DEPENDS ${script} ${ARG_DEPENDS}
    COMMENT "Writing the lazy stand-in ${name}"
    VERBATIM)
  add_library(${name} STATIC ${out}/${name}.S ${out}/${name}.cpp)
  target_link_libraries(${name} PUBLIC engine_loader)
  if(ARG_USAGE)
    foreach(usage INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
      set_property(TARGET ${name} APPEND PROPERTY INTERFACE_${usage} $<TARGET_PROPERTY:${ARG_USAGE},INTERFACE_${usage}>)
    endforeach()
  endif()
endfunction()

# tiptoe_lazy_backend(name LIBRARY <name> USAGE <target>): the lazy stand-in of the installed
# library lib<name>.so.
function(tiptoe_lazy_backend name)
  cmake_parse_arguments(ARG "" "LIBRARY;USAGE" "" ${ARGN})
  if(NOT TIPTOE_LAZY_BACKENDS)
    tiptoe_lazy_library(${name} USAGE ${ARG_USAGE})
    return()
  endif()
  find_library(TIPTOE_LIBRARY_${name} NAMES ${ARG_LIBRARY} REQUIRED)
  tiptoe_lazy_library(${name} LIBRARY ${TIPTOE_LIBRARY_${name}} USAGE ${ARG_USAGE} DEPENDS ${TIPTOE_LIBRARY_${name}})
endfunction()
