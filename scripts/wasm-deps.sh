#!/usr/bin/env bash
# Builds the C libraries of the browser build (SDL2, SDL2_ttf with FreeType, SDL2_image, libsodium,
# SQLite) for WebAssembly from Debian's own source packages, with Debian's emscripten, offline
# apart from apt. Prints the folder that holds include/ and lib/ on its last line.
#
# The folder is a cache: it is reused while this script and the configure results beside it
# (wasm-sdl2-checks.cmake, wasm-sodium-config.cache) are unchanged, and rebuilt when they change.
# It is ${SHELLGAME_WASM_CACHE:-$HOME/.cache/shellgame}/wasm-deps-<hash of the three>.
# Needs emscripten cmake ninja-build autoconf automake libtool tcl dpkg-dev (scripts/web.sh
# installs them) and the header-only -dev packages of the desktop build.
set -euo pipefail

script="$(readlink -f "$0")"
sdlChecks="$(dirname "$script")/wasm-sdl2-checks.cmake"
sodiumChecks="$(dirname "$script")/wasm-sodium-config.cache"
jobs="${JOBS:-$(nproc)}"
cacheRoot="${SHELLGAME_WASM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/shellgame}"
work="$cacheRoot/wasm-deps-$(cat "$script" "$sdlChecks" "$sodiumChecks" | sha256sum | cut -c1-12)"
prefix="$work/prefix"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# Debian 12's emscripten 3.1.6 under a newer Node: its JavaScript optimizer needs Debian's acorn,
# and its loader breaks on Node's own fetch when configure tests run wasm under Node.
export PYTHONDONTWRITEBYTECODE=1
export NODE_PATH=/usr/share/nodejs
export NODE_OPTIONS=--no-experimental-fetch

rm -rf "$work"
sources="$work/src" builds="$work/build" apt="$work/apt"
mkdir -p "$prefix/include" "$prefix/lib" "$sources" "$builds" "$apt/lists/partial" \
  "$apt/cache/archives/partial" "$apt/etc/sources.list.d"
log() { echo "wasm-deps: $*" >&2; }
# Runs a step with its output in a log file, and shows the log's end when the step fails.
quiet() {
  local name="$1"
  shift
  if ! "$@" >"$builds/$name.log" 2>&1; then
    tail -n 30 "$builds/$name.log" >&2
    log "$name failed (log: $builds/$name.log)"
    exit 1
  fi
}

# 1. Source packages through a private apt configuration that leaves /etc/apt alone: the
#    machine's own archive entries, read as source entries.
: >"$apt/etc/sources.list"
for entry in /etc/apt/sources.list.d/*.sources; do
  [ -f "$entry" ] && sed 's/^Types: deb$/Types: deb-src/' "$entry" >"$apt/etc/sources.list.d/${entry##*/}"
done
if [ -f /etc/apt/sources.list ]; then
  grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$apt/etc/sources.list" || true
fi
aptOptions=(-o Dir::Etc::SourceList="$apt/etc/sources.list"
  -o Dir::Etc::SourceParts="$apt/etc/sources.list.d"
  -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache")
log "fetching Debian's sources"
quiet apt-update apt-get "${aptOptions[@]}" update
cd "$sources"
for package in libsdl2 libsdl2-ttf libsdl2-image freetype libsodium sqlite3; do
  quiet "source-$package" apt-get "${aptOptions[@]}" source "$package"
done
folder() { ls -d "$sources"/$1/ | head -n 1; }
sdl="$(folder 'libsdl2-2.*')" ttf="$(folder 'libsdl2-ttf-2.*')" image="$(folder 'libsdl2-image-2.*')"
freetype="$(folder 'freetype-2.*')" sodium="$(folder 'libsodium-1.*')" sqlite="$(folder 'sqlite3-3.*')"

cmakeLibrary() {
  local name="$1" source="$2"
  shift 2
  log "building $name"
  quiet "$name-configure" emcmake cmake "$@" -S "$source" -B "$builds/$name" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
  quiet "$name-build" cmake --build "$builds/$name" -j"$jobs"
  quiet "$name-install" cmake --install "$builds/$name"
}

# 2. SDL2 with its WebGL renderer and Web Audio; no threads anywhere in the browser build. Its
#    configure checks are answered from the file beside this script. Only video, events and
#    audio are started by the engine: the game pad, force feedback, sensor and battery parts
#    are left out (SDL answers for them as when a platform has none).
cmakeLibrary sdl2 "$sdl" -C "$sdlChecks" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF -DSDL_JOYSTICK=OFF -DSDL_HIDAPI=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF \
  -DSDL_POWER=OFF
# 3. FreeType without the optional codecs, SDL2_ttf on it, and SDL2_image for PNG files (stb
#    reads them, its bundled miniz writes them: no libpng or zlib to build).
cmakeLibrary freetype "$freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmakeLibrary sdl2-ttf "$ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"
cmakeLibrary sdl2-image "$image" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"

# 4. libsodium: Debian's source has no generated configure, so autogen runs first. Its checks
#    are answered from the cache file beside this script (configure writes to it, so a copy).
#    The minimal build has what the engine uses (secretbox, generichash, randombytes, utils).
log "building libsodium"
cp -a "$sodium" "$builds/sodium-src"
(cd "$builds/sodium-src" && quiet sodium-autogen ./autogen.sh -s)
mkdir -p "$builds/sodium" && cd "$builds/sodium"
cp "$sodiumChecks" config.cache
quiet sodium-configure emconfigure "$builds/sodium-src/configure" --cache-file=config.cache \
  --prefix="$prefix" --disable-shared --enable-static --without-pthreads --disable-ssp \
  --disable-asm --disable-pie --enable-minimal CFLAGS=-O2
quiet sodium-build emmake make -j"$jobs"
quiet sodium-install emmake make install

# 5. SQLite: the amalgamation is generated natively (with tclsh), then compiled by emcc.
log "building SQLite"
mkdir -p "$builds/sqlite" && cd "$builds/sqlite"
quiet sqlite-configure "$sqlite/configure" --disable-tcl
quiet sqlite-amalgamation make -j"$jobs" sqlite3.c
quiet sqlite-build emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
  -DSQLITE_DEFAULT_MEMSTATUS=0 -c sqlite3.c -o sqlite3.o
emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
cp sqlite3.h sqlite3ext.h "$prefix/include/"

# 6. Header-only libraries from Debian's -dev packages, linked in one by one (a plain
#    -I/usr/include would let glibc's headers in), with package files that point at them here.
for header in nlohmann glm tweeny stb; do
  ln -sfn "/usr/include/$header" "$prefix/include/$header"
done
headerPackage() {
  local package="$1" target="$2" version="$3"
  mkdir -p "$prefix/lib/cmake/$package"
  cat >"$prefix/lib/cmake/$package/${package}Config.cmake" <<CONFIG
if(NOT TARGET $target)
  add_library($target INTERFACE IMPORTED)
  set_target_properties($target PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "$prefix/include")
endif()
CONFIG
  cat >"$prefix/lib/cmake/$package/${package}ConfigVersion.cmake" <<VERSION
set(PACKAGE_VERSION $version)
if(PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION)
  set(PACKAGE_VERSION_COMPATIBLE FALSE)
else()
  set(PACKAGE_VERSION_COMPATIBLE TRUE)
endif()
VERSION
}
headerPackage nlohmann_json nlohmann_json::nlohmann_json "$(dpkg-query -W -f='${Version}' nlohmann-json3-dev | cut -d- -f1)"
headerPackage glm glm::glm "$(dpkg-query -W -f='${Version}' libglm-dev | cut -d- -f1 | cut -d+ -f1)"
# Package files for pkg-config where a library's own build installs none.
mkdir -p "$prefix/lib/pkgconfig"
sdlPackage() {
  local name="$1" library="$2" requires="$3" version="$4"
  cat >"$prefix/lib/pkgconfig/$name.pc" <<PC
prefix=$prefix
Name: $name
Description: $name for WebAssembly
Version: $version
Requires: $requires
Libs: -L\${prefix}/lib -l$library
Cflags: -I\${prefix}/include/SDL2
PC
}
sdlPackage SDL2_ttf SDL2_ttf "sdl2 freetype2" "$(basename "$ttf" | sed 's/.*-\([0-9.]*\).*/\1/')"
sdlPackage SDL2_image SDL2_image sdl2 "$(basename "$image" | sed 's/.*-\([0-9.]*\).*/\1/')"
cat >"$prefix/lib/pkgconfig/sqlite3.pc" <<PC
prefix=$prefix
Name: SQLite
Description: SQL database engine
Version: $(sed -n 's/^#define SQLITE_VERSION *"\(.*\)"/\1/p' "$prefix/include/sqlite3.h")
Libs: -L\${prefix}/lib -lsqlite3
Cflags: -I\${prefix}/include
PC

rm -rf "$sources" "$builds" "$apt"
touch "$prefix/.complete"
log "done"
echo "$prefix"
