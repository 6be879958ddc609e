#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

// Sits on the wait screen's hint. After the player continues a game, the hint reads `note`
// until the next turn starts (the wait screen hides), so the player sees that the game went on
// once the end popup and its ad are gone; otherwise it keeps its own text.
class ContinuedNote : public engine::Behaviour {
  ENGINE_TYPE(ContinuedNote)

 public:
  engine::Ref<engine::Text> label;  // the hint
  std::string note = "Continued!";

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  void Show(bool noted);

  std::string hint_;  // the label's own text
  bool continueSeen_ = false;
  bool showing_ = false;
};
