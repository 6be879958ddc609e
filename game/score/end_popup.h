#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/popup/popup.h"
#include "game/score/score_ui.h"

// The end popup's panel with the continue and give-up actions (bound to its buttons once, when
// created).
class objFail : public engine::Behaviour {
  ENGINE_TYPE(objFail)

 public:
  engine::Ref<engine::Button> adButton;    // the continue button
  engine::Ref<engine::Button> failButton;  // the give-up button; bound to OnClick_Fail
  engine::Ref<engine::Text> adLabel;       // the continue button's label; may be none
  std::string spentText = "CONTINUE USED";
  engine::Color spentTextColor = engine::Color::FromBytes(0x5b, 0x4a, 0x32);

  // The continue button is interactable while this game's continue is unused; once spent it is
  // dimmed and its label reads `spentText` in `spentTextColor` (readable on the dimmed button).
  void Initialize();
  // Continue: spends the continue, shows an interstitial if one is loaded, closes the popup.
  void OnClick_Retry();
  // Give up: resets the game, then closes the popup.
  void OnClick_Fail();

 protected:
  void OnCreate() override;

 private:
  std::string readyText_;  // the label's own text and colour, for an unused continue
  engine::Color readyTextColor_;
};

// A panel whose one action resets the game and closes nothing.
class objClear : public engine::Behaviour {
  ENGINE_TYPE(objClear)

 public:
  void OnClick_No();
};

// The popup opened when a game ends (kind popClear). It keeps the Popup defaults in code; its
// template turns off closing by the back key and by a backdrop tap.
class EndPopup : public Popup {
  ENGINE_TYPE(EndPopup)

 public:
  engine::Ref<objFail> objFail_;  // data field "objFail"
  engine::Ref<ScoreUI> uiScore;

  // Right after the popup opened: shows the game's score, then sets up the continue button.
  void Init();
};
