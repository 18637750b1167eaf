# The libraries of the browser build, under the names the desktop build finds them by. The
# compiled ones were built for WebAssembly from Debian's source packages by tools/web/build-deps.sh
# into TIPTOE_WEB_DEPS; the header-only ones are Debian's own headers, reached through a folder of
# links so that no other host header is on the include path.
set(TIPTOE_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Where tools/web/build-deps.sh installed the WebAssembly libraries")
if(NOT EXISTS "${TIPTOE_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No WebAssembly libraries in ${TIPTOE_WEB_DEPS}: run tools/web/build-deps.sh (./run web does)")
endif()

set(host_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${host_headers}")
foreach(dir nlohmann spdlog fmt CLI)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: install Debian's header package for it")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${host_headers}/${dir}" SYMBOLIC)
endforeach()

# tiptoe_web_library(target [INCLUDES dirs] [LIBS archives] [DEFINES defs] [OPTIONS flags])
function(tiptoe_web_library target)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;DEFINES;OPTIONS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  foreach(lib ${ARG_LIBS})
    if(NOT EXISTS "${lib}")
      message(FATAL_ERROR "${lib} is missing: run tools/web/build-deps.sh again")
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${ARG_LIBS}"
    INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}"
    INTERFACE_COMPILE_OPTIONS "${ARG_OPTIONS}"
    INTERFACE_LINK_OPTIONS "${ARG_OPTIONS}")
endfunction()

set(deps "${TIPTOE_WEB_DEPS}")
tiptoe_web_library(Threads::Threads OPTIONS -pthread)
# The back ends, under the names the engine links (the desktop maps its own lazily).
tiptoe_web_library(backend_sdl2 INCLUDES "${deps}/include/SDL2" "${deps}/include" LIBS "${deps}/lib/libSDL2.a")
tiptoe_web_library(backend_freetype INCLUDES "${deps}/include/freetype2" LIBS "${deps}/lib/libfreetype.a")
tiptoe_web_library(backend_sdl2_ttf INCLUDES "${deps}/include/SDL2"
  LIBS "${deps}/lib/libSDL2_ttf.a" "${deps}/lib/libfreetype.a" "${deps}/lib/libSDL2.a")
tiptoe_web_library(backend_sdl2_mixer INCLUDES "${deps}/include/SDL2"
  LIBS "${deps}/lib/libSDL2_mixer.a" "${deps}/lib/libSDL2.a")
tiptoe_web_library(backend_sdl2_image INCLUDES "${deps}/include/SDL2"
  LIBS "${deps}/lib/libSDL2_image.a" "${deps}/lib/libSDL2.a")
tiptoe_web_library(box2d::box2d INCLUDES "${deps}/include" LIBS "${deps}/lib/libbox2d.a")
tiptoe_web_library(backend_imgui INCLUDES "${deps}/include/imgui" LIBS "${deps}/lib/libimgui.a")
set(IMGUI_SDL_RENDERER_BACKEND "${deps}/src/imgui/imgui_impl_sdlrenderer.cpp" CACHE FILEPATH "" FORCE)
tiptoe_web_library(nlohmann_json::nlohmann_json INCLUDES "${host_headers}")
tiptoe_web_library(fmt::fmt INCLUDES "${host_headers}" DEFINES FMT_HEADER_ONLY)
tiptoe_web_library(spdlog::spdlog INCLUDES "${host_headers}" DEFINES SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
tiptoe_web_library(CLI11::CLI11 INCLUDES "${host_headers}")

# What the browser's C++ library lacks of C++20 (web/compat).
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/web/compat")

# The game catches errors its readers throw, runs its workers on threads, and its routines
# (coroutines) hand over to each other as tail calls.
# The compiler's note on the older coroutine names is the compatibility header's doing.
add_compile_options(-fexceptions -pthread -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -pthread -mtail-call -Wno-pthreads-mem-growth)
