// Frame drawing costs at 720 x 1280. Run under an X server (Xvfb) to measure a real window, or
// with SDL_VIDEODRIVER=dummy (the default here without DISPLAY) for the drawing alone. CPU time
// is the whole process's, so a renderer's worker threads count too; "rss_mb" is the process's
// resident memory after the window opened and the first frame was drawn.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/data/asset_database.h"
#include "engine/render/builtin_sprites.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/front_end.h"
#include "engine/render/shape_painting.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_draw.h"

namespace {

double ResidentMegabytes() {
  long pages = 0;
  long resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

// One warm-up frame, then the timed ones; the resident memory goes into the report.
void TimeFrames(benchmark::State& state, engine::Engine& engine, engine::FrontEnd& frontEnd) {
  frontEnd.BeginFrame(engine);
  engine.Step();
  for (auto _ : state) {
    frontEnd.BeginFrame(engine);
    engine.Step();
  }
  state.counters["rss_mb"] = ResidentMegabytes();
}

// 200 plain or panel quads and 200 short texts, laid over the whole screen.
class BenchOverlay final : public engine::EngineSystem, public engine::OverlaySource {
 public:
  BenchOverlay(const engine::Texture* panel, int quads, int texts)
      : panel_(panel), quads_(quads), texts_(texts) {}
  void OnStage(engine::FrameStage) override {}
  void CollectOverlay(engine::DrawList& list) override {
    for (int i = 0; i < quads_; ++i) {
      const float x = static_cast<float>((i * 53) % 640);
      const float y = static_cast<float>((i * 97) % 1200);
      engine::DrawItem quad;
      quad.corners[0] = {x, y};
      quad.corners[1] = {x, y + 60.f};
      quad.corners[2] = {x + 80.f, y + 60.f};
      quad.corners[3] = {x + 80.f, y};
      quad.texture = i % 2 ? panel_ : nullptr;
      quad.color = {0.2f, 0.3f, 0.8f, 0.6f};
      list.items.push_back(quad);
    }
    for (int i = 0; i < texts_; ++i) {
      const float x = static_cast<float>((i * 71) % 560);
      const float y = static_cast<float>((i * 131) % 1240);
      engine::DrawItem text;
      text.kind = engine::DrawItem::Kind::Text;
      text.corners[0] = {x, y};
      text.corners[1] = {x, y + 40.f};
      text.corners[2] = {x + 160.f, y + 40.f};
      text.corners[3] = {x + 160.f, y};
      text.runs = {{"Score " + std::to_string(i * 10), {1.f, 1.f, 1.f, 1.f}}};
      text.fontSize = 24.f;
      list.items.push_back(text);
    }
  }

 private:
  const engine::Texture* panel_;
  int quads_;
  int texts_;
};

void UseDummyVideoWithoutDisplay() {
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
}

// A main camera and `sprites` sprites of the built-in set (every third one turned).
void BuildWorld(engine::Engine& engine, int sprites) {
  engine::Scene& scene = engine.scenes().activeScene();
  engine::SceneObject* cameraObject = scene.CreateObject("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->transform().SetPosition({0.f, 0.f, -10.f});
  cameraObject->AddComponent<engine::Camera>();
  const char* names[] = {engine::builtin_sprites::kBallRed, engine::builtin_sprites::kCup,
                         engine::builtin_sprites::kShadow, engine::builtin_sprites::kBallBlue};
  for (int i = 0; i < sprites; ++i) {
    engine::SceneObject* object = scene.CreateObject("Sprite");
    object->transform().SetPosition(
        {static_cast<float>(i % 11) * 0.5f - 2.5f, static_cast<float>(i % 19) * 0.5f - 4.5f, 0.f});
    if (i % 3 == 0) object->transform().SetEulerAngles({0.f, 0.f, static_cast<float>(i)});
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = engine.assets().Load<engine::Sprite>(names[i % 4]);
    renderer->sortingOrder = i % 3;
  }
}

// Arguments: renderer (0 software, 1 gpu), sprites, overlay quads, overlay texts.
void BM_WindowFrame(benchmark::State& state) {
  UseDummyVideoWithoutDisplay();
  engine::Engine engine;
  engine::FrontEndOptions options;
  options.renderer = state.range(0) ? "gpu" : "software";
  options.fitToDisplay = false;
  auto frontEnd = engine::CreateFrontEnd(engine, options);
  if (!frontEnd) {
    state.SkipWithError("no window could be opened");
    return;
  }
  BuildWorld(engine, static_cast<int>(state.range(1)));
  engine.AddSystem(std::make_unique<BenchOverlay>(
                       engine.assets().Load<engine::Texture>("textures/panel"),
                       static_cast<int>(state.range(2)), static_cast<int>(state.range(3))),
                   engine::FrameStage::Draw);
  TimeFrames(state, engine, *frontEnd);
}
BENCHMARK(BM_WindowFrame)
    ->ArgNames({"gpu", "sprites", "quads", "texts"})
    ->Args({0, 0, 0, 0})
    ->Args({0, 200, 0, 0})
    ->Args({0, 0, 200, 0})
    ->Args({0, 0, 0, 200})
    ->Args({0, 200, 200, 200})
    ->Args({1, 0, 0, 0})
    ->Args({1, 200, 200, 200})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A frame as the game draws it: the felt over the whole screen, three cups with shadows, a
// ball, 20 panels and 10 texts. Argument: the camera turned a little, as when it shakes, which
// sends every sprite down the triangle path.
void BM_GameFrame(benchmark::State& state) {
  UseDummyVideoWithoutDisplay();
  engine::Engine engine;
  engine::FrontEndOptions options;
  options.fitToDisplay = false;
  auto frontEnd = engine::CreateFrontEnd(engine, options);
  if (!frontEnd) {
    state.SkipWithError("no window could be opened");
    return;
  }
  engine::Scene& scene = engine.scenes().activeScene();
  engine::SceneObject* cameraObject = scene.CreateObject("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->transform().SetPosition({0.f, 0.f, -10.f});
  cameraObject->transform().SetEulerAngles({0.f, 0.f, state.range(0) ? 1.5f : 0.f});
  cameraObject->AddComponent<engine::Camera>();
  auto add = [&](const char* sprite, glm::vec3 position, glm::vec3 scale, int order) {
    engine::SceneObject* object = scene.CreateObject(sprite);
    object->transform().SetPosition(position);
    object->transform().SetLocalScale(scale);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = engine.assets().Load<engine::Sprite>(sprite);
    renderer->sortingOrder = order;
  };
  add(engine::builtin_sprites::kTableFelt, {0.f, 0.f, 0.f}, {6.f, 10.5f, 1.f}, 0);
  for (int i = 0; i < 3; ++i) {
    const float x = -1.8f + 1.8f * static_cast<float>(i);
    add(engine::builtin_sprites::kShadow, {x, -0.9f, 0.f}, {1.6f, 1.f, 1.f}, 1);
    add(engine::builtin_sprites::kCup, {x, 0.f, 0.f}, glm::vec3(1.f), 3);
  }
  add(engine::builtin_sprites::kBallRed, {0.f, -0.6f, 0.f}, glm::vec3(0.8f), 2);
  engine.AddSystem(std::make_unique<BenchOverlay>(
                       engine.assets().Load<engine::Texture>("textures/panel"), 20, 10),
                   engine::FrameStage::Draw);
  TimeFrames(state, engine, *frontEnd);
}
BENCHMARK(BM_GameFrame)
    ->ArgName("shaking")
    ->Arg(0)
    ->Arg(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Collecting and sorting the world's sprites into screen quads, without drawing.
void BM_ComposeWorld(benchmark::State& state) {
  engine::Engine engine;
  engine::AddBuiltInSprites(engine.assets());
  BuildWorld(engine, static_cast<int>(state.range(0)));
  engine::DrawList list;
  for (auto _ : state) {
    engine::ComposeFrame(engine, list);
    benchmark::DoNotOptimize(list.items.data());
  }
}
BENCHMARK(BM_ComposeWorld)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Painting every built-in picture once (the program's start-up cost). The pictures are painted
// on threads of their own, so the time is the wall clock's.
void BM_PaintBuiltInPictures(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::PaintBuiltInPictures());
}
BENCHMARK(BM_PaintBuiltInPictures)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
