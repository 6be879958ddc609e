#!/usr/bin/env bash
# Sets up, builds and runs every test; fails when any test fails. A first argument names another
# build folder, and the arguments after it go to CMake (the sanitizer build uses this).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
shift || true
bash scripts/setup.sh "$build" "$@"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
