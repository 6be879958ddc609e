#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

// A score label: the game screen's and the end popup's.
class ScoreUI : public engine::Behaviour {
  ENGINE_TYPE(ScoreUI)

 public:
  engine::Ref<engine::Text> text;

  // The score in decimal digits, a minus sign when negative, no grouping.
  void Refresh(int score);
  void Initialize() { Refresh(0); }
};
