#!/usr/bin/env bash
# The browser build's check: builds the page (scripts/web.sh --build-only) and plays it in
# headless Chromium (tests/web/browser_smoke.py), leaving its screenshots in build-web/smoke.
# Installs emscripten, Chromium and Python's WebSocket client with apt-get; when emscripten
# cannot be installed at all, says so and skips with success, since nothing else can build the page.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! bash scripts/install-packages.sh emscripten; then
  echo "web: SKIPPED: emscripten could not be installed with apt-get, so the page cannot be built"
  exit 0
fi
bash scripts/install-packages.sh chromium python3-websocket
bash scripts/web.sh --build-only
# Debian's Python, where the WebSocket client is installed.
/usr/bin/python3 tests/web/browser_smoke.py "${WEB_BUILD:-build-web}/app" "${WEB_BUILD:-build-web}/smoke"
