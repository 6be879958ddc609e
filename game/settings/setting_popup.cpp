/*
 * Ties three toggles to the preference store, the sound manager and the ball marks. SetUpSwitch
 * binds an action and then loads the stored state; from then on a toggle change runs its action,
 * which applies the state, stores it and swaps the icon through StoreAndShow.
 */
#include "game/settings/setting_popup.h"

#include "engine/app/application.h"
#include "engine/data/field_table.h"
#include "game/balls/ball_marks.h"
#include "game/settings/sound_switches.h"
#include "presentation/sound/sound_manager.h"

ENGINE_DEFINE_TYPE(SettingPopup, Popup) {
  fields.Field("toggleSFX", &SettingPopup::toggleSFX)
      .Field("toggleBGM", &SettingPopup::toggleBGM)
      .Field("imgSFX", &SettingPopup::imgSFX)
      .Field("imgBGM", &SettingPopup::imgBGM)
      .Field("sprSFX", &SettingPopup::sprSFX)
      .Field("sprBGM", &SettingPopup::sprBGM)
      .Field("toggleColourBlind", &SettingPopup::toggleColourBlind)
      .Field("imgColourBlind", &SettingPopup::imgColourBlind)
      .Field("sprColourBlind", &SettingPopup::sprColourBlind);
}

namespace {

// Stores the switch and shows its on (index 0) or off (index 1) icon; an icon or sprite that
// is missing leaves the picture as it is.
void StoreAndShow(const char* key, bool isOn, engine::Image* image,
                  const std::vector<engine::Ref<engine::Sprite>>& sprites) {
  engine::Application::Get().prefs().SetBool(key, isOn);
  const std::size_t index = isOn ? 0 : 1;
  // With a single sprite in the list, switching off asks for index 1, the size test fails and the
  // on icon stays.
  if (image && index < sprites.size() && sprites[index]) image->sprite = sprites[index];
}

}  // namespace

void SettingPopup::OnCreate() {
  Popup::OnCreate();
  SetUpSwitch(toggleSFX.Get(), &SettingPopup::OnSFXActive, kSfxSwitchKey);
  SetUpSwitch(toggleBGM.Get(), &SettingPopup::OnBGMActive, kBgmSwitchKey);
  SetUpSwitch(toggleColourBlind.Get(), &SettingPopup::OnColourBlindActive, kColourBlindSwitchKey,
              false);
}

void SettingPopup::SetUpSwitch(engine::Toggle* toggle, SwitchAction action, const char* key,
                               bool byDefault) {
  if (!toggle) return;
  engine::Ref<SettingPopup> self(this);
  // The listener has to be added before SetIsOn below, or a stored state that differs from the
  // template's would change the toggle without reaching the action. With a template that is on and
  // false stored, SetIsOn(false) runs the action with false, which shows sprite 1.
  toggle->onValueChanged.AddListener([self, action](bool isOn) {
    if (self) (self.Get()->*action)(isOn);
  });
  toggle->SetIsOn(engine::Application::Get().prefs().GetBool(key, byDefault));
}

void SettingPopup::OnSFXActive(bool isActive) {
  SoundManager::Instance()->SetSFXOn(isActive);
  StoreAndShow(kSfxSwitchKey, isActive, imgSFX.Get(), sprSFX);
}

void SettingPopup::OnBGMActive(bool isActive) {
  SoundManager::Instance()->SetBGMOn(isActive);
  StoreAndShow(kBgmSwitchKey, isActive, imgBGM.Get(), sprBGM);
}

void SettingPopup::OnColourBlindActive(bool isActive) {
  // RefreshAll is not handed the new state, so the preference is written before the balls are
  // refreshed.
  StoreAndShow(kColourBlindSwitchKey, isActive, imgColourBlind.Get(), sprColourBlind);
  BallMarks::RefreshAll();
}
