#!/usr/bin/env bash
# Installs the Debian packages the build needs (through sudo when not root) and configures and
# builds into build/ (or the folder given as the first argument, with extra CMake arguments after).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake ninja-build g++ pkg-config python3 # python3 runs tools/check_layers.py
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libpng-dev fonts-dejavu-core
  nlohmann-json3-dev libglm-dev libsodium-dev libcurl4-openssl-dev libsqlite3-dev
  libtweeny-dev libcpp-httplib-dev libstb-dev libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth # a window without a display: xvfb-run for screenshots and the window benchmarks
)
bash scripts/install-packages.sh "${packages[@]}"

build="${1:-build}"
shift || true
launcher=()
# A compiler cache, where the machine has one, makes rebuilds of other folders and clones cheap.
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$PWD/.." CCACHE_NOHASHDIR=1
fi
# Warnings are errors in every build the scripts make.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  -DSHELLGAME_WERROR=ON "${launcher[@]}" "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
