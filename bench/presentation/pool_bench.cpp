#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/data/asset_database.h"
#include "framework/register_types.h"
#include "presentation/pool/object_generator.h"
#include "presentation/register_types.h"

namespace {

// A template of `size` scene objects: a root with a chain of children two deep.
engine::SceneObject* MakeTemplate(engine::Engine& engine, int size) {
  engine::Scene& store = engine.assets().templates();
  engine::SceneObject* root = store.CreateObject("Item");
  engine::SceneObject* row = root;
  for (int i = 1; i < size; ++i) {
    engine::SceneObject* child = store.CreateObject("Part " + std::to_string(i));
    child->transform().SetParent(&(i % 2 ? root : row)->transform());
    if (i % 2) row = child;
  }
  return root;
}

// The pool's steady state: a parked copy handed out under a parent and handed back again.
void BM_HandOutAndBackParkedCopy(benchmark::State& state) {
  RegisterFrameworkTypes();
  RegisterPresentationTypes();
  engine::Engine engine;
  auto* pool = engine.scenes().activeScene().CreateObject("Pool")->AddComponent<ObjectGenerator>();
  engine::SceneObject* origin = MakeTemplate(engine, static_cast<int>(state.range(0)));
  engine::Transform* parent = &engine.scenes().activeScene().CreateObject("Parent")->transform();
  pool->UnActiveObject(pool->GenerateObject(origin, parent));

  for (auto _ : state) {
    engine::SceneObject* copy = pool->GenerateObject(origin, parent);
    pool->UnActiveObject(copy);
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_HandOutAndBackParkedCopy)->Arg(1)->Arg(20);

}  // namespace
