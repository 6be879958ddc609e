/*
 * Connects the press handler once at creation, rearms the label and button at each enable, and
 * passes a press to the current recording. The outcome comes back through a callback, which writes
 * it to the log and the label.
 */
#include "game/score/save_replay_button.h"

#include <string>

#include "engine/core/log.h"
#include "engine/data/field_table.h"
#include "game/score/game_recording.h"

ENGINE_DEFINE_TYPE(SaveReplayButton, engine::Behaviour) {
  fields.Field("button", &SaveReplayButton::button).Field("label", &SaveReplayButton::label);
}

void SaveReplayButton::OnCreate() {
  if (!button) return;
  engine::Ref<SaveReplayButton> self(this);
  button->onClick.AddListener([self] {
    if (self) self->OnClick();
  });
}

void SaveReplayButton::OnEnable() {
  if (label) label->text = "SAVE REPLAY";
  if (button) button->SetInteractable(GameRecording::Current() != nullptr);
}

void SaveReplayButton::OnClick() {
  GameRecording* recording = GameRecording::Current();
  if (!recording) return;
  if (button) button->SetInteractable(false);
  // The callback may run after this object is gone, so it tests the Ref before touching the label;
  // the log line is written either way.
  engine::Ref<SaveReplayButton> self(this);
  recording->SaveAtEndOfFrame([self](bool saved, const std::string& where) {
    if (saved) {
      engine::LogInfo("replay saved to " + where);
    } else {
      engine::LogError("the replay was not saved: " + where);
    }
    if (self && self->label) self->label->text = saved ? "REPLAY SAVED" : "NOT SAVED";
  });
}
