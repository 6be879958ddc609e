// The start-up scene: its first frame, the dissolve into the game scene, what lives on across
// the switch, and the stored sound switches at start.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "framework/scene/scene_control_manager.h"
#include "game/scene/scene_game.h"
#include "game/settings/sound_switches.h"
#include "presentation/sound/sound_manager.h"
#include "sdk/social/social_network.h"
#include "tests/game/game_world.h"

namespace game_test {
namespace {

using ::testing::Contains;

// The start-up scene as the program opens it, over a scripted social network; `stored` runs
// before the scene opens, with the preference store in.
class StartUp : public GameWorld {
 protected:
  explicit StartUp(std::function<void()> stored = nullptr)
      : GameWorld(true, "FirstLoadScene", [stored](engine::Engine& engine) {
          sdk::InstallScriptedSocialNetwork(engine);
          if (stored) stored();
        }) {
    social = engine().GetSystem<sdk::ScriptedSocialNetwork>();
  }
  void Open() { Step(); }
  // Steps until the switch into the game scene has finished; answers the frames it took.
  int StepUntilSwitched() {
    int frames = 0;
    while (SceneControlManager::Instance()->loadSceneCoroutine && frames < 600) {
      Step();
      ++frames;
    }
    return frames;
  }
  // The loudest sample of the next tenth of a second of what the sources play.
  static float Loudest() {
    std::vector<float> mixed;
    const engine::AudioSystem* audio = engine::AudioSystem::Find();
    engine::AudioMixer().Mix(audio->sources(), 4800, 1.f, mixed);
    float loudest = 0.f;
    for (float sample : mixed)
      loudest = std::max(loudest, std::abs(sample));
    return loudest;
  }
  sdk::ScriptedSocialNetwork* social = nullptr;
};

TEST_F(StartUp, TheFirstFrameStartsTheServicesTheSwitchAndTheMusic) {
  Open();
  EXPECT_EQ(engine().targetFrameRate, 60);
  EXPECT_THAT(services->requests, Contains("Activate"));
  EXPECT_EQ(social->initializeFrames.size(), 1u);
  SoundManager* sound = SoundManager::Instance();
  ASSERT_TRUE(sound->AS_BGM);
  EXPECT_TRUE(sound->AS_BGM->isPlaying());
  EXPECT_GT(Loudest(), 0.f);
  SceneControlManager* control = SceneControlManager::Instance();
  EXPECT_TRUE(control->loadSceneCoroutine);
  EXPECT_EQ(control->currentSceneType, E_SCENE::Game);
  EXPECT_EQ(engine().scenes().activeScene().name(), "FirstLoadScene");  // the title card shows

  // The dissolve covers, the game scene loads, the dissolve uncovers: about a second.
  const int frames = StepUntilSwitched();
  EXPECT_GT(frames, 50);
  EXPECT_LT(frames, 90);
  Step();
  EXPECT_EQ(engine().scenes().activeScene().name(), "Game");
  EXPECT_TRUE(dynamic_cast<SceneGame*>(control->currentScene.Get()));
  EXPECT_TRUE(social->initialized());
  // The managers of the start-up object carry on: the same music, the kept popup manager.
  EXPECT_EQ(SoundManager::Instance(), sound);
  EXPECT_TRUE(sound->AS_BGM->isPlaying());
  popups = PopupManager::Instance();
  EXPECT_EQ(popups->sceneObject().scene(), &engine().scenes().keptScene());
  Popup* settings = popups->Open(E_Popup::popSetting, nullptr);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->sceneObject().scene(), &engine().scenes().keptScene());
}

class StartUpWithSoundOff : public StartUp {
 protected:
  StartUpWithSoundOff()
      : StartUp([] {
          engine::PreferenceStore& stored = engine::Application::Get().prefs();
          stored.SetBool(kBgmSwitchKey, false);
          stored.SetBool(kSfxSwitchKey, false);
        }) {}
};

TEST_F(StartUpWithSoundOff, StoredSwitchesReachTheSoundManagerBeforeTheMusicStarts) {
  Open();
  SoundManager* sound = SoundManager::Instance();
  EXPECT_TRUE(sound->AS_BGM->isPlaying());  // running, muted: switching on makes it heard
  EXPECT_TRUE(sound->AS_BGM->mute);
  EXPECT_TRUE(sound->AS_SFX->mute);
  EXPECT_FALSE(sound->isSFXOn);
  EXPECT_EQ(Loudest(), 0.f);
  StepUntilSwitched();
  EXPECT_EQ(Loudest(), 0.f);
}

}  // namespace
}  // namespace game_test
