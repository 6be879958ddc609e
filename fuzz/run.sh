#!/usr/bin/env bash
# Runs every fuzz target for a fixed time over its seed corpus (the committed assets, settings,
# labels, preference values and a recorded game) and fails when any of them finds a crash, a
# leak, a hang or a sanitizer report. Usage: fuzz/run.sh BUILD_FOLDER SECONDS_EACH [TARGET...]
# New inputs found go to BUILD_FOLDER/fuzz-corpus/<target>, crash inputs to BUILD_FOLDER/fuzz-crashes.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$1"
seconds="$2"
shift 2
targets=("$@")
((${#targets[@]})) || targets=(scene_loader settings_overlay rich_text preference_reader replay_reader)

seeds_for() {
  case "$1" in
    scene_loader) echo assets/scenes assets/templates assets/data assets/anim ;;
    settings_overlay) echo config ;;
    *) echo "fuzz/corpus/$1" ;;
  esac
}

mkdir -p "$build/fuzz-crashes"
for target in "${targets[@]}"; do
  corpus="$build/fuzz-corpus/$target"
  mkdir -p "$corpus"
  echo "fuzz: $target for ${seconds}s"
  # shellcheck disable=SC2046
  "$build/fuzz/fuzz_$target" "$corpus" $(seeds_for "$target") \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-crashes/$target-" 2>"$build/fuzz-$target.log" ||
    { tail -n 60 "$build/fuzz-$target.log"; echo "fuzz: $target failed"; exit 1; }
  grep -E "^stat::number_of_executed_units" "$build/fuzz-$target.log" | sed "s/^/fuzz: $target /"
done
