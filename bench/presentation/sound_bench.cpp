#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/register_types.h"
#include "engine/core/engine.h"
#include "engine/data/asset_database.h"
#include "framework/register_types.h"
#include "framework/registry/registries.h"
#include "presentation/register_types.h"
#include "presentation/sound/sound_manager.h"

namespace {

// An effect requested again in the frame it already played in, with every key registered, a
// few clips already played this frame and one capacity group that does not list the key.
void BM_PlaySFXRefusedOncePerFrame(benchmark::State& state) {
  engine::RegisterAudioTypes();
  RegisterFrameworkTypes();
  RegisterPresentationTypes();
  engine::Engine engine;
  auto sfx = std::make_unique<SFXList>();
  for (int key = 1; key <= static_cast<int>(E_SFX::skill_acquired); ++key) {
    sfx->dicSFXList[static_cast<E_SFX>(key)] = static_cast<engine::AudioClip*>(engine.assets().Add(
        "clip" + std::to_string(key),
        std::make_unique<engine::AudioClip>("clip", 600, 1, std::vector<float>(60, 0.f))));
  }
  engine.assets().Add("data/SFXList", std::move(sfx));
  engine::SceneObject* holder = engine.scenes().activeScene().CreateObject("SoundManager");
  auto* manager = holder->AddComponent<SoundManager>();
  manager->AS_SFX = holder->AddComponent<engine::AudioSource>();
  manager->CreateSFXCapacityGroup("popups", 4, {E_SFX::popup_open, E_SFX::popup_close});
  manager->PlaySFX(E_SFX::ball_intocup);
  manager->PlaySFX(E_SFX::cup_putontable);
  manager->PlaySFX(E_SFX::cup_shuffle);

  for (auto _ : state)
    manager->PlaySFX(E_SFX::cup_shuffle);
  if (manager->AS_SFX->oneShotCount() != 3) state.SkipWithError("a refused effect played");
}
BENCHMARK(BM_PlaySFXRefusedOncePerFrame);

}  // namespace
