#include <gtest/gtest.h>

#include "presentation/sound/touch_sound.h"
#include "tests/presentation/sound/sound_fixture.h"

namespace {

using TapSounds = SoundTest;

}  // namespace

// Both behaviours differ only in their field's name; each plays its own key once per click.
TEST_F(TapSounds, ClicksPlayTheBehavioursKey) {
  auto* touch = AddTo<TouchSound>("cup");
  touch->soundKey = E_SFX::cup_shuffle;
  auto* button = AddTo<ButtonSFXPlay>("button");
  button->sfxType = E_SFX::popup_open;

  touch->OnPointerClick({});
  button->OnPointerClick({});
  Step();
  EXPECT_EQ(EffectPlays("cup_shuffle"), 1);
  EXPECT_EQ(EffectPlays("popup_open"), 1);
}

TEST_F(TapSounds, KeysLoadFromData) {
  WriteAsset("scenes/Tap.scene.json", R"({"objects": [
    {"name": "cup", "components": [{"type": "TouchSound", "soundKey": "cup_putontable"}]},
    {"name": "button", "components": [{"type": "ButtonSFXPlay", "sfxType": "popup_close"}]}]})");
  ASSERT_TRUE(engine().scenes().LoadScene("Tap"));
  EXPECT_EQ(scene().FindRoot("cup")->GetComponent<TouchSound>()->soundKey, E_SFX::cup_putontable);
  EXPECT_EQ(scene().FindRoot("button")->GetComponent<ButtonSFXPlay>()->sfxType, E_SFX::popup_close);
}
