#include <memory>

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_types.h"
#include "engine/ui/ui_system.h"

namespace {

// A 720x1280 canvas holding `count` buttons in a grid of 20 columns, each a panel with an
// image under it (so half the graphics are buttons, half their icons).
struct ButtonGrid {
  explicit ButtonGrid(int count) : ui(engine::AddUiSystem(engine)) {
    engine::RegisterUiTypes();
    engine::Scene& scene = engine.scenes().activeScene();
    engine::SceneObject* canvas =
        scene.CreateObject("canvas", std::make_unique<engine::RectTransform>());
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    for (int i = 0; i < count / 2; ++i) {
      engine::SceneObject* cell =
          scene.CreateObject("cell", std::make_unique<engine::RectTransform>());
      cell->transform().SetParent(&canvas->transform(), false);
      auto& rect = static_cast<engine::RectTransform&>(cell->transform());
      rect.SetAnchorMin({0, 0});
      rect.SetAnchorMax({0, 0});
      rect.SetSizeDelta({30, 30});
      rect.SetAnchoredPosition(
          {20.f + 36.f * static_cast<float>(i % 20), 20.f + 36.f * static_cast<float>(i / 20)});
      cell->AddComponent<engine::Image>();
      cell->AddComponent<engine::Button>()->onClick.AddListener([this] { ++clicks; });
      engine::SceneObject* icon =
          scene.CreateObject("icon", std::make_unique<engine::RectTransform>());
      icon->transform().SetParent(&cell->transform(), false);
      icon->AddComponent<engine::Image>();
      lastCell = cell;
    }
    engine.Step();
  }
  engine::Engine engine;
  engine::UiSystem& ui;
  engine::SceneObject* lastCell = nullptr;
  long clicks = 0;
};

// A tap on the first button (drawn first, so found last): the UI system's whole frame for it.
void BM_RouteTapThrough500Graphics(benchmark::State& state) {
  ButtonGrid grid(500);
  for (auto _ : state) {
    grid.engine.input().PushTap({20.f, 20.f});
    grid.engine.input().BeginFrame();
    grid.ui.OnStage(engine::FrameStage::AfterInput);
  }
  if (grid.clicks != static_cast<long>(state.iterations())) state.SkipWithError("missed taps");
}
BENCHMARK(BM_RouteTapThrough500Graphics)->Unit(benchmark::kMicrosecond);

// moved:0 casts over an unchanged grid (the kept gather is checked and reused); moved:1 moves
// the last cell before each cast, so every cast gathers the grid anew.
void BM_RaycastAll500Graphics(benchmark::State& state) {
  ButtonGrid grid(500);
  const bool moved = state.range(0) != 0;
  auto& last = static_cast<engine::RectTransform&>(grid.lastCell->transform());
  const glm::vec2 home = last.anchoredPosition();
  float nudge = 0.f;
  for (auto _ : state) {
    if (moved) {
      nudge = 1.f - nudge;
      last.SetAnchoredPosition(home + glm::vec2(nudge, 0.f));
    }
    benchmark::DoNotOptimize(grid.ui.RaycastAll({20.f, 20.f}));
  }
}
BENCHMARK(BM_RaycastAll500Graphics)
    ->ArgName("moved")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

void BM_CollectOverlay500Graphics(benchmark::State& state) {
  ButtonGrid grid(500);
  engine::DrawList list;
  for (auto _ : state) {
    list.Clear();
    grid.ui.CollectOverlay(list);
    benchmark::DoNotOptimize(list.items.data());
  }
}
BENCHMARK(BM_CollectOverlay500Graphics)->Unit(benchmark::kMicrosecond);

}  // namespace
