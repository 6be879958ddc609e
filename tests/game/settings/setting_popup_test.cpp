// The settings popup in the committed game scene: its set-up from the stored switches, what a
// switch does, and the top bar's gear that opens it.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "game/settings/setting_popup.h"
#include "game/settings/sound_switches.h"
#include "presentation/sound/sound_manager.h"
#include "tests/game/game_world.h"

namespace game_test {
namespace {

class SettingsPopup : public GameWorld {
 protected:
  SettingsPopup() {
    // Muted by hand: a call to the sound manager would unmute them, so they tell whether any
    // call came.
    sound = SoundManager::Instance();
    sound->AS_SFX->mute = true;
    sound->AS_BGM->mute = true;
  }
  SettingPopup* Open() {
    auto* popup = dynamic_cast<SettingPopup*>(popups->Open(E_Popup::popSetting, nullptr));
    Step(kSettleFrames);
    return popup;
  }
  static const engine::Sprite* Shown(const engine::Ref<engine::Image>& image) {
    return image->sprite.Get();
  }
  SoundManager* sound = nullptr;
};

TEST_F(SettingsPopup, NothingStoredKeepsTheTemplateSwitchesIconsAndSound) {
  SettingPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->toggleSFX->isOn());
  EXPECT_TRUE(popup->toggleBGM->isOn());
  EXPECT_EQ(Shown(popup->imgSFX), popup->sprSFX[0].Get());
  EXPECT_EQ(Shown(popup->imgBGM), popup->sprBGM[0].Get());
  EXPECT_TRUE(sound->AS_SFX->mute);  // never called
  EXPECT_TRUE(sound->AS_BGM->mute);
  EXPECT_FALSE(prefs().HasKey(kSfxSwitchKey));
  EXPECT_FALSE(prefs().HasKey(kBgmSwitchKey));
}

TEST_F(SettingsPopup, TheEffectsSwitchMutesStoresAndShowsAtOnceBothWays) {
  sound->SetSFXOn(true);
  SettingPopup* popup = Open();
  engine::AudioSource* loop = sound->AS_Loop.front().Get();

  popup->toggleSFX->SetIsOn(false);
  EXPECT_TRUE(sound->AS_SFX->mute);
  EXPECT_TRUE(loop->mute);
  EXPECT_FALSE(prefs().GetBool(kSfxSwitchKey, true));
  EXPECT_EQ(Shown(popup->imgSFX), popup->sprSFX[1].Get());

  popup->toggleSFX->SetIsOn(true);
  EXPECT_FALSE(sound->AS_SFX->mute);
  EXPECT_FALSE(loop->mute);
  EXPECT_TRUE(prefs().GetBool(kSfxSwitchKey, false));
  EXPECT_EQ(Shown(popup->imgSFX), popup->sprSFX[0].Get());
  EXPECT_TRUE(sound->AS_BGM->mute);  // the music switch was not touched
}

TEST_F(SettingsPopup, StoredMusicOffMutesTheMusicWhenThePopupIsCreated) {
  prefs().SetBool(kBgmSwitchKey, false);
  sound->SetBGMOn(true);
  SettingPopup* popup = Open();
  EXPECT_FALSE(popup->toggleBGM->isOn());
  EXPECT_TRUE(sound->AS_BGM->mute);
  EXPECT_FALSE(prefs().GetBool(kBgmSwitchKey, true));
  EXPECT_EQ(Shown(popup->imgBGM), popup->sprBGM[1].Get());
  EXPECT_TRUE(sound->AS_SFX->mute);  // the effects switch matched the template: no call
}

TEST_F(SettingsPopup, TheGearOpensItAndATapOnASwitchActsAndPersists) {
  engine::Transform* gear =
      engine().scenes().activeScene().FindRoot("Canvas")->transform().Find("TopBar/Settings");
  ASSERT_NE(gear, nullptr);
  Tap(gear->sceneObject());
  Step(kSettleFrames);
  auto* popup = dynamic_cast<SettingPopup*>(popups->GetCurrentPopup());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->type, E_Popup::popSetting);

  Tap(popup->toggleBGM->sceneObject());
  EXPECT_FALSE(popup->toggleBGM->isOn());
  EXPECT_FALSE(prefs().GetBool(kBgmSwitchKey, true));

  // The popup goes back to the pool and comes out again with the switch as it was left.
  popup->OnPopupClose();
  Step(kSettleFrames);
  SettingPopup* again = Open();
  EXPECT_EQ(again, popup);
  EXPECT_FALSE(again->toggleBGM->isOn());
  EXPECT_EQ(again->toggleBGM->onValueChanged.listenerCount(), 1);
}

}  // namespace
}  // namespace game_test
