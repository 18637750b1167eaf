#!/usr/bin/env bash
# Builds the libraries the browser game links, for WebAssembly, from Debian's own source packages.
#   tools/web/build-deps.sh [DEPS_DIR]     (default: build/web-deps)
# Each library is fetched and built once: a stamp in DEPS_DIR/stamps names the version built, and a
# later run with the same version reuses it. Emscripten's own ports download at build time, which
# the game never does, so they are not used.
set -euo pipefail
cd "$(dirname "$0")/../.."

DEPS=$(realpath -m "${1:-build/web-deps}")
PREFIX=$DEPS/prefix
JOBS=${TIPTOE_JOBS:-$(nproc 2>/dev/null || echo 2)}
# Emscripten's optimiser needs Debian's acorn, which a node of another origin does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# The game runs its workers (the remote settings' defaults) on threads, so every object is built for
# shared memory; a change here rebuilds every library.
FLAGS="-O2 -pthread"

# source package, the upstream version the build expects, and how to build it. The libraries of
# one stage are built side by side; a stage needs the ones before it (the SDL companions find SDL
# and FreeType).
STAGES=(
  "libsdl2 2.26.5 build_sdl2;freetype 2.12.1 build_freetype;box2d 2.4.1 build_box2d;imgui 1.86 build_imgui"
  "libsdl2-ttf 2.20.1 build_sdl2_ttf;libsdl2-mixer 2.6.2 build_sdl2_mixer;libsdl2-image 2.6.3 build_sdl2_image"
)

sudo_cmd() { if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi; }

# apt-get source needs a deb-src entry; one is added for the same archive and suites as the
# system's deb entries when none is there.
ensure_deb_src() {
  if grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then return 0; fi
  echo "web deps: adding deb-src entries for the archives apt already uses"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed -n 's/^Types: deb$/Types: deb-src/;p' "$f" | sudo_cmd tee "/etc/apt/sources.list.d/tiptoe-src-$(basename "$f")" >/dev/null
  done
  if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | sudo_cmd tee /etc/apt/sources.list.d/tiptoe-src.list >/dev/null
  fi
  sudo_cmd apt-get update -qq
}

# Fetches and unpacks one source package into DEPS/src/<package>; fails when the archive's upstream
# version is not the one expected.
fetch() {
  local package=$1 expected=$2 version upstream
  version=$(apt-cache showsrc "$package" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n 1)
  [ -n "$version" ] || { echo "web deps: Debian has no source package $package"; exit 1; }
  upstream=${version#*:}
  upstream=${upstream%-*}
  upstream=${upstream%+*}
  if [ "$upstream" != "$expected" ]; then
    echo "web deps: $package is $version in the archive, the browser build expects $expected"
    exit 1
  fi
  FETCHED_VERSION=$version
  SRC=$DEPS/src/$package
  [ -d "$SRC" ] && [ -f "$DEPS/src/$package.version" ] && [ "$(cat "$DEPS/src/$package.version")" = "$version" ] &&
    return 0
  echo "web deps: fetching Debian's source package $package $version"
  rm -rf "$SRC" "$DEPS/download/$package"
  mkdir -p "$DEPS/download/$package" "$DEPS/src"
  # As root apt fetches into a folder its own user cannot enter; root does the fetching then.
  local sandbox=()
  [ "$(id -u)" -eq 0 ] && sandbox=(-o APT::Sandbox::User=root)
  (cd "$DEPS/download/$package" && apt-get source "${sandbox[@]}" --download-only -qq "$package=$version" >/dev/null)
  dpkg-source --no-check -x "$(ls "$DEPS/download/$package"/*.dsc)" "$SRC" >/dev/null
  echo "$version" >"$DEPS/src/$package.version"
}

cmake_install() {
  local name=$1 src=$2
  shift 2
  local dir=$DEPS/obj/$name
  rm -rf "$dir"
  mkdir -p "$dir"
  emcmake cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="$FLAGS" -DCMAKE_CXX_FLAGS="$FLAGS" -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >"$dir.log" 2>&1 ||
    { tail -n 40 "$dir.log"; exit 1; }
  cmake --build "$dir" -j"$JOBS" >>"$dir.log" 2>&1 || { tail -n 40 "$dir.log"; exit 1; }
  cmake --install "$dir" >>"$dir.log" 2>&1 || { tail -n 40 "$dir.log"; exit 1; }
}

build_sdl2() { cmake_install sdl2 "$SRC" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF; }

# FreeType with none of its optional helpers: the game's fonts are plain TrueType files.
build_freetype() {
  cmake_install freetype "$SRC" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_sdl2_ttf() {
  cmake_install sdl2_ttf "$SRC" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DFreetype_DIR="$PREFIX/lib/cmake/freetype"
}

# The game's clips are WAV files, which the mixer reads itself.
build_sdl2_mixer() {
  cmake_install sdl2_mixer "$SRC" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_GME=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON \
    -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
}

# Pictures through the image library's own readers and PNG writer: no libpng or zlib to build.
build_sdl2_image() {
  cmake_install sdl2_image "$SRC" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
}

build_box2d() {
  cmake_install box2d "$SRC" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

# Dear ImGui has no build of its own: its core sources as one static library. The SDL renderer
# back end is compiled by the engine's overlay, as on the desktop, so its source is kept.
build_imgui() {
  local obj=$DEPS/obj/imgui
  rm -rf "$obj"
  mkdir -p "$obj" "$PREFIX/include/imgui" "$PREFIX/lib" "$PREFIX/src/imgui"
  local f objects=()
  for f in imgui imgui_draw imgui_tables imgui_widgets; do
    em++ $FLAGS -std=c++17 -I"$SRC" -c "$SRC/$f.cpp" -o "$obj/$f.o"
    objects+=("$obj/$f.o")
  done
  rm -f "$PREFIX/lib/libimgui.a"
  emar rcs "$PREFIX/lib/libimgui.a" "${objects[@]}"
  cp "$SRC"/*.h "$SRC"/backends/imgui_impl_sdlrenderer.h "$PREFIX/include/imgui/"
  cp "$SRC"/backends/imgui_impl_sdlrenderer.cpp "$PREFIX/src/imgui/"
}

command -v emcc >/dev/null || { echo "web deps: emcc is missing (Debian's emscripten package)"; exit 1; }
mkdir -p "$DEPS/stamps" "$PREFIX"
ensure_deb_src
# Fetching is done one package at a time (apt takes one lock); the builds of a stage run together.
build_one() {
  local package=$1 expected=$2 builder=$3
  echo "web deps: building $package $FETCHED_VERSION for WebAssembly"
  "$builder"
  echo "$expected $FLAGS" >"$DEPS/stamps/$package"
}
for stage in "${STAGES[@]}"; do
  IFS=';' read -ra entries <<<"$stage"
  pids=()
  for entry in "${entries[@]}"; do
    read -r package expected builder <<<"$entry"
    stamp=$DEPS/stamps/$package
    if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$expected $FLAGS" ]; then continue; fi
    fetch "$package" "$expected"
    build_one "$package" "$expected" "$builder" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid"; done
done
