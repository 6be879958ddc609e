#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/register_types.h"
#include "engine/core/engine.h"
#include "engine/data/asset_database.h"
#include "framework/register_types.h"
#include "framework/registry/registries.h"

// The committed registries under assets/data hold a real clip for every effect key and for the
// music (tests run from the source root).
TEST(SoundRegistries, EveryKeyHasACommittedClip) {
  engine::RegisterAudioTypes();
  RegisterFrameworkTypes();
  engine::Engine engine;
  engine::InstallAudio(engine, engine::AudioOptions{.headless = true});

  const auto* sfx = engine.assets().Load<SFXList>("data/SFXList");
  ASSERT_NE(sfx, nullptr);
  for (int key = 1; key <= static_cast<int>(E_SFX::skill_acquired); ++key) {
    const engine::AudioClip* clip = sfx->GetSFX(static_cast<E_SFX>(key));
    ASSERT_NE(clip, nullptr) << "E_SFX " << key;
    EXPECT_GT(clip->length(), 0.0) << "E_SFX " << key;
  }

  const auto* bgm = engine.assets().Load<BGMList>("data/BGMList");
  ASSERT_NE(bgm, nullptr);
  ASSERT_NE(bgm->GetBGM(E_BGM::bgm), nullptr);
  EXPECT_GT(bgm->GetBGM(E_BGM::bgm)->length(), 1.0);
}
