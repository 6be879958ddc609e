/*
 * Times one Advance of the tween runner under ten thousand live tweens, as object moves, as value
 * tweens and as moves grouped in sequences. The engine is created first; the tweens are then
 * started through free functions, and Tweens() gives the runner to advance by hand, without
 * stepping the whole engine.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_runner.h"
#include "engine/tween/value_tween.h"

namespace engine {
namespace {

// One frame of the runner with `range(0)` live endless tweens moving root objects.
void BM_StepMoveTweens(benchmark::State& state) {
  Engine engine;
  Scene& scene = engine.scenes().activeScene();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    SceneObject* object = scene.CreateObject("Cup");
    // Endless loops keep the load constant: a single one-second run would be over after about 60
    // advances, leaving the rest of the loop to time finished tweens.
    MoveTo(object->transform(), {1.f, 2.f, 3.f}, 1.f).SetLoops(-1, LoopType::Yoyo);
  }
  TweenRunner& runner = Tweens();
  for (auto _ : state) {
    // A fixed step instead of the real clock, so the tweens' progress does not depend on the
    // machine's speed.
    runner.Advance(1.f / 60.f, 1.f / 60.f);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StepMoveTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same with value tweens, the kind other modules use for colours and alpha.
void BM_StepValueTweens(benchmark::State& state) {
  Engine engine;
  SceneObject* holder = engine.scenes().activeScene().CreateObject("Holder");
  const int count = static_cast<int>(state.range(0));
  // Sized once and never grown, because the lambdas below hold references to its elements, which a
  // reallocation would leave dangling.
  std::vector<float> values(static_cast<std::size_t>(count), 0.f);
  for (float& value : values) {
    ValueTo<float>(
        *holder, [&value] { return value; }, [&value](float v) { value = v; }, 1.f, 1.f)
        .SetLoops(-1, LoopType::Yoyo);
  }
  TweenRunner& runner = Tweens();
  for (auto _ : state) {
    runner.Advance(1.f / 60.f, 1.f / 60.f);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StepValueTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Ten thousand tweens in ten sequences of a thousand.
void BM_StepSequencedTweens(benchmark::State& state) {
  Engine engine;
  Scene& scene = engine.scenes().activeScene();
  for (int s = 0; s < 10; ++s) {
    Sequence sequence = CreateSequence();
    for (int i = 0; i < 1000; ++i) {
      SceneObject* object = scene.CreateObject("Cup");
      sequence.Join(MoveTo(object->transform(), {1.f, 2.f, 3.f}, 1.f));
    }
    // The loop is set on the sequence, not on its moves, so the thousand repeat as one.
    sequence.SetLoops(-1, LoopType::Yoyo);
  }
  TweenRunner& runner = Tweens();
  for (auto _ : state) {
    runner.Advance(1.f / 60.f, 1.f / 60.f);
  }
  // 10 sequences of 1000 moves, the same total as the other two cases, so the item rates compare
  // directly.
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_StepSequencedTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
