#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

// The end popup's "Save replay": each time the popup opens the button reads "SAVE REPLAY" and is
// interactable while the game is recorded (GameRecording); a press saves the game so far into
// the data folder and the label tells how it went ("REPLAY SAVED" or "NOT SAVED"), the button
// staying off until the popup opens again.
class SaveReplayButton : public engine::Behaviour {
  ENGINE_TYPE(SaveReplayButton)

 public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> label;

  void OnClick();

 protected:
  void OnCreate() override;
  void OnEnable() override;
};
