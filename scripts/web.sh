#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly) and serves it on 127.0.0.1. Installs what it
# needs with apt-get (through sudo when not root), builds the C libraries once into a cache
# folder (scripts/wasm-deps.sh), builds into build-web/ and serves build-web/app on
# http://127.0.0.1:${PORT:-8080}/shellgame.html until stopped. --build-only stops after the build.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  emscripten cmake ninja-build pkg-config autoconf automake libtool dpkg-dev tcl python3
  nlohmann-json3-dev libglm-dev libtweeny-dev libstb-dev fonts-dejavu-core
)
bash scripts/install-packages.sh "${packages[@]}"

# Debian 12's emscripten 3.1.6 under a newer Node: its JavaScript optimizer needs Debian's
# acorn, and its loader breaks on Node's own fetch.
export PYTHONDONTWRITEBYTECODE=1 NODE_PATH=/usr/share/nodejs NODE_OPTIONS=--no-experimental-fetch

prefix="$(bash scripts/wasm-deps.sh | tail -n 1)"
build="${WEB_BUILD:-build-web}"
# Found libraries are cached by CMake, so a rebuilt library folder starts the configuration afresh.
if [ -f "$build/CMakeCache.txt" ] &&
  ! grep -qxF "SHELLGAME_WEB_PREFIX:PATH=$prefix" "$build/CMakeCache.txt"; then
  rm -f "$build/CMakeCache.txt"
fi
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$PWD/.." CCACHE_NOHASHDIR=1
fi
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel "${launcher[@]}" \
  -DSHELLGAME_WEB_PREFIX="$prefix" -DSHELLGAME_TESTS=OFF -DSHELLGAME_BENCH=OFF >/dev/null
# Only the page: the desktop tools the same sources define are no use in a browser.
cmake --build "$build" --target shellgame -j"$(nproc)"

[ "${1:-}" = "--build-only" ] && exit 0
port="${PORT:-8080}"
echo "serving http://127.0.0.1:$port/shellgame.html (Ctrl-C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$build/app"
