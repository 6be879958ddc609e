#pragma once

#include "engine/core/behaviour.h"

// Lowers its element by the notch height once, when its object is created (its rect's anchored
// position; x stays). Not redone when the screen changes, nor for a pooled copy handed out again.
class NotchScreenPosition : public engine::Behaviour {
  ENGINE_TYPE(NotchScreenPosition)

 public:
  void SetNotchScreenPosition();

 protected:
  void OnCreate() override { SetNotchScreenPosition(); }
};
