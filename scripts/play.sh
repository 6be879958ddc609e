#!/usr/bin/env bash
# Sets up, builds and starts the game. Arguments go to the program: --headless runs it with no
# window (for a machine without a display), --help lists the rest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build
exec ./build/app/shellgame "$@"
