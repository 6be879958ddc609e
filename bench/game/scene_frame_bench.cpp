// Frames of the committed Game scene in a 720 x 1280 window with the software renderer, booted
// as the program boots it: idle, between the tap and the shuffle, during a shuffle with the camera
// shaking, with the item offer open and with the settings popup open, and a whole headless turn.
// CPU time is the whole process's. Run under an X server (Xvfb) for a real window; without DISPLAY
// the dummy video driver stands in. A last case counts heap allocations over 1,000 idle frames,
// which the steady state should not make. With SHELLGAME_BENCH_SHOTS set to a folder, each case
// saves a screenshot of its scene as timing starts (to compare pictures).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "app/boot.h"
#include "engine/app/settings.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "framework/popup/popup_manager.h"
#include "framework/shared_enums.h"
#include "game/trickery/trickery_manager.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// Every allocation of the process passes here, so the last case can count them. Not inlined, so
// that the compiler does not see malloc's memory reach operator delete and warn.
[[gnu::noinline]] void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
  std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace {

class SceneRun {
 public:
  explicit SceneRun(bool headless = false)
      : data_(std::filesystem::temp_directory_path() / "shellgame-bench-scene") {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
      setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    std::filesystem::remove_all(data_);
    const std::filesystem::path root = SHELLGAME_SOURCE_ROOT;
    BootOptions boot;
    boot.assetRoot = root / "assets";
    boot.settings = engine::Settings::FromFile(root / "config" / "settings.json");
    boot.dataFolder = data_;
    boot.seed = 3;
    boot.scene = "Game";
    boot.frontEnd.headless = headless;
    boot.frontEnd.renderer = "software";
    boot.frontEnd.fitToDisplay = false;
    world_ = Boot(boot, error);
    if (!world_) return;
    // The scene's own start (fades, first layout) is over before anything is measured.
    for (int i = 0; i < 120; ++i)
      world_->Frame();
    for (engine::Component* found :
         world_->engine().scenes().FindObjectsOfType(TrickeryManager::StaticType())) {
      manager = static_cast<TrickeryManager*>(found);
    }
  }
  ~SceneRun() {
    world_.reset();
    std::filesystem::remove_all(data_);
  }

  bool ready() const { return world_ && manager; }
  void Frame() { world_->Frame(); }
  void Shoot(const std::string& name) {
    if (const char* folder = std::getenv("SHELLGAME_BENCH_SHOTS")) {
      world_->frontEnd().SaveScreenshot(std::string(folder) + "/" + name + ".png");
    }
  }
  // Frames until the manager is in `wanted`; false if it does not get there in 2,000.
  bool StepUntil(TrickeryManager::state wanted) {
    for (int i = 0; i < 2000; ++i) {
      if (manager->State() == wanted) return true;
      Frame();
    }
    return false;
  }

  std::string error;
  TrickeryManager* manager = nullptr;

 private:
  std::filesystem::path data_;
  std::unique_ptr<World> world_;
};

bool Skipped(benchmark::State& state, const SceneRun& run) {
  if (run.ready()) return false;
  state.SkipWithError(("the game scene did not boot: " + run.error).c_str());
  return true;
}

void BM_SceneIdle(benchmark::State& state) {
  SceneRun run;
  if (Skipped(state, run)) return;
  run.Shoot("idle");
  for (auto _ : state)
    run.Frame();
}
BENCHMARK(BM_SceneIdle)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// The frames from the tap to the shuffle's start (the balls dropped into their cups), with the
// camera still upright; when the shuffle starts, the untimed frames begin the turn again.
void BM_SceneBeforeShuffle(benchmark::State& state) {
  SceneRun run;
  if (Skipped(state, run)) return;
  auto tap = [&] {
    run.manager->SetState(TrickeryManager::state::Wait);
    run.manager->OnClickGameStart();
    return run.manager->State() == TrickeryManager::state::Next;
  };
  if (!tap()) {
    state.SkipWithError("the tap started no turn");
    return;
  }
  for (int i = 0; i < 10; ++i)
    run.Frame();  // into the drop
  run.Shoot("dropping");
  for (auto _ : state) {
    if (run.manager->State() != TrickeryManager::state::Next) {
      state.PauseTiming();
      tap();
      state.ResumeTiming();
    }
    run.Frame();
  }
}
BENCHMARK(BM_SceneBeforeShuffle)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A shuffle with the strongest shake of the item set; between shuffles the untimed frames go
// back to the start of the next one.
void BM_SceneShuffleShaking(benchmark::State& state) {
  SceneRun run;
  if (Skipped(state, run)) return;
  auto startShuffle = [&] {
    run.manager->SetState(TrickeryManager::state::Wait);
    run.manager->shakeStrength = 12;
    run.manager->OnClickGameStart();
    return run.StepUntil(TrickeryManager::state::Shuffle);
  };
  if (!startShuffle()) {
    state.SkipWithError("no shuffle started");
    return;
  }
  for (int i = 0; i < 30; ++i)
    run.Frame();  // into the shake, with the camera turned
  run.Shoot("shaking");
  for (auto _ : state) {
    if (run.manager->State() != TrickeryManager::state::Shuffle) {
      state.PauseTiming();
      startShuffle();
      state.ResumeTiming();
    }
    run.Frame();
  }
}
BENCHMARK(BM_SceneShuffleShaking)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The offer of three items after a right pick, left open.
void BM_SceneItemOffer(benchmark::State& state) {
  SceneRun run;
  if (Skipped(state, run)) return;
  run.manager->SetState(TrickeryManager::state::Wait);
  run.manager->OnClickGameStart();
  const bool guessing = run.StepUntil(TrickeryManager::state::Guess);
  if (guessing) run.manager->OnSelect(run.manager->answerCup);
  if (!guessing || !run.StepUntil(TrickeryManager::state::Item)) {
    state.SkipWithError("no item offer opened");
    return;
  }
  for (int i = 0; i < 120; ++i)
    run.Frame();  // the offer's opening animation
  run.Shoot("offer");
  for (auto _ : state)
    run.Frame();
}
BENCHMARK(BM_SceneItemOffer)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// The settings popup over the idle scene, left open.
void BM_ScenePopup(benchmark::State& state) {
  SceneRun run;
  if (Skipped(state, run)) return;
  if (!PopupManager::Instance() || !PopupManager::Instance()->Open(E_Popup::popSetting, nullptr)) {
    state.SkipWithError("no settings popup opened");
    return;
  }
  for (int i = 0; i < 120; ++i)
    run.Frame();  // the popup's opening animation
  run.Shoot("popup");
  for (auto _ : state)
    run.Frame();
}
BENCHMARK(BM_ScenePopup)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// One whole turn of the committed scene, headless, with its UI, start to item offer.
void BM_SceneWholeTurn(benchmark::State& state) {
  SceneRun run(true);
  if (Skipped(state, run)) return;
  for (auto _ : state) {
    run.manager->SetState(TrickeryManager::state::Wait);
    run.manager->OnClickGameStart();
    if (!run.StepUntil(TrickeryManager::state::Guess)) break;
    run.manager->OnSelect(run.manager->answerCup);
    if (!run.StepUntil(TrickeryManager::state::Item)) break;
  }
}
BENCHMARK(BM_SceneWholeTurn)->Unit(benchmark::kMillisecond);

// Heap allocations over 1,000 idle frames after a warm-up, in a window (argument 0) and
// headless (1); "allocations" should be 0.
void BM_SceneIdleAllocations(benchmark::State& state) {
  SceneRun run(state.range(0) != 0);
  if (Skipped(state, run)) return;
  for (int i = 0; i < 300; ++i)
    run.Frame();
  long allocations = 0;
  for (auto _ : state) {
    const long before = g_allocations.load();
    for (int i = 0; i < 1000; ++i)
      run.Frame();
    allocations = g_allocations.load() - before;
  }
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_SceneIdleAllocations)
    ->ArgName("headless")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
