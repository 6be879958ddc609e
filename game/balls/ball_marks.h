#pragma once

#include <string>

#include "engine/core/behaviour.h"

// The colour-blind switch, in the obscured preference store (bool, default off). While it is on
// the balls are painted in the colour-safe palette, each with its own symbol (ColourSafeBalls),
// and the label writes the ball's symbol beside its colour word.
inline constexpr const char* kColourBlindSwitchKey = "ColourBlind";
bool ColourBlindMarksOn();

// The label's name of ball `ballIndex`: TrickeryManager::ColourText's, after the ball's symbol
// and a space while the marks are on ("★ <color=yellow>YELLOW</color>").
std::string MarkedColourText(int ballIndex);

// Placed on the game scene's parent of the balls, whose children in order are balls 0 to 4, each
// drawn by a SpriteRenderer among its own children (active or not). On its first frame and at
// each Refresh each ball shows its marked sprite (MarkedBallSprite) while the marks are on, its
// plain one ("sprites/ball_<colour>") otherwise. A ball beyond the fifth, or one without a
// renderer, is left as it is.
class BallMarks : public engine::Behaviour {
  ENGINE_TYPE(BallMarks)

 public:
  void Refresh();
  // Refreshes the loaded scenes' BallMarks, if any (after the switch changed).
  static void RefreshAll();

 protected:
  void OnFirstFrame() override { Refresh(); }
};
