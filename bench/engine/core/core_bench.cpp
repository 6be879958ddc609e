/*
 * Times three engine costs apart: stepping a scene full of behaviours, resuming suspended
 * routines, and copying an object tree. Each case builds its own engine and fills it before the
 * timed loop, so set-up stays out of the result.
 */
#include <benchmark/benchmark.h>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/data/asset_database.h"
#include "engine/data/clone.h"
#include "engine/data/field_table.h"

namespace {

// A behaviour with a little work per frame and one reference, like a typical game component.
class Spinner : public engine::Behaviour {
  ENGINE_TYPE(Spinner)

 public:
  float angle = 0.f;
  engine::Ref<engine::SceneObject> buddy;

 protected:
  void OnFrame() override { angle += 90.f * engine::Engine::Get().time().deltaTime(); }
};

}  // namespace

ENGINE_DEFINE_TYPE(Spinner, Behaviour) {
  fields.Field("angle", &Spinner::angle).Field("buddy", &Spinner::buddy);
}

static void FrameWith10000Behaviours(benchmark::State& state) {
  engine::Engine engine;
  for (int i = 0; i < 10000; ++i) {
    engine.scenes().activeScene().CreateObject("spinner")->AddComponent<Spinner>();
  }
  // An untimed first step, so that work done only once for new components does not count as frame
  // cost.
  engine.Step();
  for (auto _ : state)
    engine.Step();
}
BENCHMARK(FrameWith10000Behaviours)->Unit(benchmark::kMillisecond);

static void Resume100000Routines(benchmark::State& state) {
  engine::Engine engine;
  auto* host = engine.scenes().activeScene().CreateObject("host")->AddComponent<Spinner>();
  long ticks = 0;
  for (int i = 0; i < 100000; ++i) {
    // The counter is a parameter, not a capture: the lambda object dies with this statement, while
    // the coroutine frame keeps its own copy of the reference for later resumes.
    host->StartRoutine([](long& counter) -> engine::Routine {
      while (true) {
        ++counter;
        co_await engine::NextFrame{};
      }
    }(ticks));
  }
  engine.routines().ResumeReady();
  for (auto _ : state) {
    // The routines wait on NextFrame, so a new frame has to begin before each resume pass.
    engine.time().BeginFrame();
    engine.routines().ResumeReady();
  }
  benchmark::DoNotOptimize(ticks);
}
BENCHMARK(Resume100000Routines)->Unit(benchmark::kMillisecond);

static void Clone50ObjectTemplate(benchmark::State& state) {
  engine::Engine engine;
  engine::Scene& store = engine.assets().templates();
  engine::SceneObject* root = store.CreateObject("root");
  engine::SceneObject* previous = root;
  for (int i = 1; i < 50; ++i) {
    engine::SceneObject* object = store.CreateObject("part");
    // Parts 1 to 4 hang under the root, part 5 under part 4, part 6 under the root again, part 10
    // under part 9.
    object->transform().SetParent(&(i % 5 == 0 ? previous : root)->transform(), false);
    object->AddComponent<Spinner>()->buddy = previous;
    previous = object;
  }
  for (auto _ : state) {
    engine::SceneObject* copy = engine::Instantiate(*root);
    // Removing the copy is untimed, and is flushed on each pass so that copies do not pile up.
    state.PauseTiming();
    engine.Destroy(copy);
    engine.FlushDestroyed();
    state.ResumeTiming();
  }
}
BENCHMARK(Clone50ObjectTemplate)->Unit(benchmark::kMicrosecond);
