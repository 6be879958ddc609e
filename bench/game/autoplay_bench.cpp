// A headless autoplay of the committed game scene, set up as the program does: turns per
// second of wall time and the process's peak resident memory. The second argument composes
// every frame's picture (--compose-every-frame); without it a frame is composed only when read.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/autoplay.h"
#include "app/boot.h"
#include "engine/app/settings.h"
#include "engine/core/engine.h"

namespace {

// VmHWM of /proc/self/status, in megabytes; 0 where it cannot be read.
double PeakResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0.0;
}

void BM_HeadlessAutoplay(benchmark::State& state) {
  const int turns = static_cast<int>(state.range(0));
  const std::filesystem::path root = SHELLGAME_SOURCE_ROOT;
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / "shellgame-bench-autoplay";
  for (auto _ : state) {
    std::filesystem::remove_all(data);
    BootOptions boot;
    boot.assetRoot = root / "assets";
    boot.settings = engine::Settings::FromFile(root / "config" / "settings.json");
    boot.dataFolder = data;
    boot.seed = 3;
    boot.scene = "Game";
    boot.frontEnd.composeEveryFrame = state.range(1) != 0;
    std::string error;
    const auto world = Boot(boot, error);
    if (!world) {
      state.SkipWithError(("the game scene did not boot: " + error).c_str());
      return;
    }
    engine::Engine& engine = world->engine();
    std::ostringstream lines;
    Autoplay bot(engine, turns, 3, lines);
    const auto start = std::chrono::steady_clock::now();
    while (!bot.done()) {
      bot.BeforeFrame();
      world->Frame();
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    state.counters["turns_per_s"] = turns / wall.count();
    state.counters["frames_per_turn"] = static_cast<double>(engine.time().frameCount()) / turns;
  }
  state.counters["peak_MB"] = PeakResidentMegabytes();
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_HeadlessAutoplay)
    ->ArgNames({"turns", "compose"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
