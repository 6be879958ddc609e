/*
 * Checks that the two tap behaviours send their key to the sound manager on a click, and that
 * their keys and the manager's source references can be read from scene files. The click test
 * calls the handlers directly, with no input system involved, and the scene tests write a JSON
 * scene first and then load it by its name without folder or extension.
 */
#include <gtest/gtest.h>

#include "presentation/sound/touch_sound.h"
#include "tests/presentation/sound/sound_fixture.h"

namespace {

using TapSounds = SoundTest;
using SoundData = SoundTest;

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

TEST_F(SoundData, TapKeysLoadFromAScene) {
  // Keys are written in the scene as the enumerators' names and must arrive as the matching E_SFX
  // values.
  WriteAsset("scenes/Tap.scene.json", R"({"objects": [
    {"name": "cup", "components": [{"type": "TouchSound", "soundKey": "cup_putontable"}]},
    {"name": "button", "components": [{"type": "ButtonSFXPlay", "sfxType": "popup_close"}]}]})");
  ASSERT_TRUE(engine().scenes().LoadScene("Tap"));
  EXPECT_EQ(scene().FindRoot("cup")->GetComponent<TouchSound>()->soundKey, E_SFX::cup_putontable);
  EXPECT_EQ(scene().FindRoot("button")->GetComponent<ButtonSFXPlay>()->sfxType, E_SFX::popup_close);
}

// The manager as a scene places it: its two sources are children referenced by path.
TEST_F(SoundData, TheManagerLoadsItsSourcesFromAScene) {
  // A reference is a path through the object names, then a colon and the component type on that
  // object.
  WriteAsset("scenes/Sound.scene.json", R"({"objects": [
    {"name": "SoundManager", "components": [{"type": "SoundManager",
       "AS_BGM": "#/SoundManager/BGM:AudioSource", "AS_SFX": "#/SoundManager/SFX:AudioSource"}],
     "children": [{"name": "BGM", "components": [{"type": "AudioSource"}]},
                  {"name": "SFX", "components": [{"type": "AudioSource"}]}]}]})");
  ASSERT_TRUE(engine().scenes().LoadScene("Sound"));
  // The loop sources are not in the scene file; the manager makes its two in its first frame.
  Step();
  SoundManager* loaded = SoundManager::Instance();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->AS_BGM->sceneObject().name, "BGM");
  EXPECT_EQ(loaded->AS_SFX->sceneObject().name, "SFX");
  EXPECT_EQ(loaded->AS_Loop.size(), 2u);
  loaded->PlayBGM(E_BGM::bgm);
  EXPECT_EQ(Starts("bgm"), 1);
}
