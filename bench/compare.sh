#!/usr/bin/env bash
# Measures the game side by side with the floor (bench/floor: an empty 720 x 1280 SDL2 window,
# software renderer, a background and one label), interleaved RUNS times (default 5) under Xvfb
# (the dummy video driver where no X server can be had), and prints each measure's medians and
# their ratio. Usage: bash bench/compare.sh [BUILD_FOLDER]   (default build/; built first)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
runs="${RUNS:-5}"
if [ -z "${DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  [ -d "$build" ] || bash scripts/setup.sh "$build"
  cmake --build "$build" --target shellgame shellgame_floor bench_scene >/dev/null
  if command -v xvfb-run >/dev/null; then
    exec xvfb-run -a -s "-screen 0 1280x1400x24" bash "$0" "$build"
  fi
  export SDL_VIDEODRIVER=dummy
fi

game="$build/app/shellgame"
floor="$build/bench/shellgame_floor"
scene="$build/bench/game/bench_scene"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# Runs a command under /usr/bin/time and prints its wall time in milliseconds (to the
# microsecond; time's own figure has only hundredths of a second) and its peak memory in MiB.
start_and_peak() {
  local start end
  start=$(date +%s%N)
  /usr/bin/time -f "%M" -o "$out/t" "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo "$(((end - start) / 1000)) $(cat "$out/t")" | awk '{print $1 / 1000, $2 / 1024}'
}

run_all() {
  for ((i = 0; i < runs; ++i)); do
    # Start to the first presented frame (and exit), and the peak memory of that run. The game's
    # window is the floor's size, so both clear and present as many pixels (its default window
    # grows to the display).
    echo "floor_start $(start_and_peak "$floor" --frames 1)" >>"$out/raw"
    echo "game_start $(start_and_peak "$game" --scene Game --frames 1 --window 720x1280 \
      --data-dir "$out/data")" >>"$out/raw"
    echo "floor_frame $("$floor" --frames 301 --report | awk '{print $2}')" >>"$out/raw"
    "$scene" --benchmark_filter='BM_Scene(Idle|ShuffleShaking|ItemOffer|Popup)/' \
      --benchmark_format=csv 2>/dev/null |
      awk -F, '/^"BM_Scene/ {gsub(/"/, "", $1); sub(/\/.*/, "", $1); print $1, $4}' >>"$out/raw"
    local start end
    start=$(date +%s.%N)
    "$game" --headless --scene Game --autoplay --turns 1000 --seed 3 --data-dir "$out/play" \
      >/dev/null 2>&1
    end=$(date +%s.%N)
    echo "autoplay $(echo "1000 / ($end - $start)" | bc -l)" >>"$out/raw"
    rm -rf "$out/data" "$out/play"
  done
}

run_all

python3 - "$out/raw" <<'PY'
import statistics, sys
values = {}
for line in open(sys.argv[1]):
    name, *fields = line.split()
    values.setdefault(name, []).append([float(f) for f in fields])
def median(name, column=0):
    return statistics.median(v[column] for v in values[name])
floor_frame = median("floor_frame")
rows = [
    ("start to first presented frame (ms)", median("game_start"), median("floor_start")),
    ("peak memory, --frames 1 (MiB)", median("game_start", 1), median("floor_start", 1)),
    ("CPU a frame, Game scene idle (ms)", median("BM_SceneIdle"), floor_frame),
    ("CPU a frame, shuffle with camera shake (ms)", median("BM_SceneShuffleShaking"), floor_frame),
    ("CPU a frame, item offer open (ms)", median("BM_SceneItemOffer"), floor_frame),
    ("CPU a frame, settings popup open (ms)", median("BM_ScenePopup"), floor_frame),
]
print(f"| measure | the game | floor | ratio |\n|---|---|---|---|")
for name, game, floor in rows:
    print(f"| {name} | {game:.2f} | {floor:.2f} | {game / floor:.1f}x |")
print(f"| headless --autoplay --turns 1000 --seed 3 (turns/s) | {median('autoplay'):.0f} | | |")
PY
