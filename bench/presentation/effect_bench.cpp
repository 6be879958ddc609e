// One frame of the effect player with 50 effects in flight along their paths.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/data/asset_database.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "framework/register_types.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/pool/object_generator.h"
#include "presentation/register_types.h"

namespace {

// Builds a small UI scene, puts the requested number of effects on their way, then times bare
// engine steps. Everything before the loop is untimed, so neither scene set-up nor the PlayEffect
// calls count towards the result.
void BM_FrameWithEffectsInFlight(benchmark::State& state) {
  RegisterFrameworkTypes();
  RegisterPresentationTypes();
  engine::Engine engine;
  engine::AddUiSystem(engine);
  engine::Scene& scene = engine.scenes().activeScene();
  scene.CreateObject("Pool")->AddComponent<ObjectGenerator>();
  engine::SceneObject* eye = scene.CreateObject("Eye");
  eye->transform().SetPosition({0.f, 0.f, -100.f});
  auto* camera = eye->AddComponent<engine::Camera>();
  engine::SceneObject* canvas =
      scene.CreateObject("Canvas", std::make_unique<engine::RectTransform>());
  canvas->AddComponent<engine::Canvas>()->worldCamera = camera;
  engine::SceneObject* parent =
      scene.CreateObject("Effects", std::make_unique<engine::RectTransform>());
  parent->transform().SetParent(&canvas->transform(), false);
  auto* effects = scene.CreateObject("EffectManager")->AddComponent<EffectManager>();
  effects->effectParent = &parent->transform();
  // Both camera fields get the one camera, so the scene needs no second one.
  effects->effectCamera_OnPopup = camera;
  effects->effectCamera_UnderPopup = camera;
  engine::SceneObject* spark =
      engine.assets().templates().CreateObject("Spark", std::make_unique<engine::RectTransform>());
  spark->AddComponent<engine::Image>()->raycastTarget = false;
  // One frame runs before any effect is requested, keeping the scene's first-frame work out of the
  // timing.
  engine.Step();

  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    // Spreads the paths sideways: with 50 effects, i = 0 runs from x 0 to 1, i = 25 stays at 0.5,
    // and i = 49 runs from 0.98 to 0.02. A count of 0 never reaches this division.
    const float x = static_cast<float>(i) / static_cast<float>(count);
    effects->PlayEffect(spark, {{x, 0.1f, 100.f}, {0.5f, 0.5f, 100.f}, {1.f - x, 0.9f, 100.f}},
                        1.0e6f, 0.f, 0.f, engine::Ease::InOutQuad, nullptr, false);
  }
  engine.Step();  // all shown and travelling
  for (auto _ : state)
    engine.Step();
  state.counters["effects"] = static_cast<double>(count);
}
// Argument 0 times the same scene without effects, so the difference between the two results is
// the cost of 50.
BENCHMARK(BM_FrameWithEffectsInFlight)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
