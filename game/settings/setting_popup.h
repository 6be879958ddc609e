#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "framework/popup/popup.h"

// The popup in which the player switches sound effects, music and the colour-blind marks on and
// off (kind popSetting). Each switch acts at once (on the sound manager, on the balls), is stored
// under its key ("SFX", "BGM", "ColourBlind") and shows its icon: sprites index 0 while on, 1
// while off.
//
// Set-up, once per popup object when it is created: the base popup's creation hook, the
// switches' value-changed actions, then each switch set to its stored state (default on; the
// marks default off). Only
// a switch whose stored state differs from the template's calls its action; one that matches
// keeps the template's icon and leaves the sound manager alone. A copy reused from the pool
// keeps its switches and actions.
class SettingPopup : public Popup {
  ENGINE_TYPE(SettingPopup)

 public:
  engine::Ref<engine::Toggle> toggleSFX;
  engine::Ref<engine::Toggle> toggleBGM;
  engine::Ref<engine::Image> imgSFX;
  engine::Ref<engine::Image> imgBGM;
  std::vector<engine::Ref<engine::Sprite>> sprSFX;  // 0 = on, 1 = off
  std::vector<engine::Ref<engine::Sprite>> sprBGM;  // 0 = on, 1 = off
  engine::Ref<engine::Toggle> toggleColourBlind;
  engine::Ref<engine::Image> imgColourBlind;
  std::vector<engine::Ref<engine::Sprite>> sprColourBlind;  // 0 = on, 1 = off

  // The value-changed actions of toggleSFX and toggleBGM.
  void OnSFXActive(bool isActive);
  void OnBGMActive(bool isActive);
  void OnColourBlindActive(bool isActive);

 protected:
  void OnCreate() override;

 private:
  using SwitchAction = void (SettingPopup::*)(bool);
  // Binds `action` to the switch, then sets the switch to the state stored under `key`
  // (`byDefault` when none is).
  void SetUpSwitch(engine::Toggle* toggle, SwitchAction action, const char* key,
                   bool byDefault = true);
};
