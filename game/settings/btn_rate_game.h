#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

// Asks the player for a store review through the in-app flow (the store page where the flow
// cannot be had). Bound to `button` once, when created.
class btnRateGame : public engine::Behaviour {
  ENGINE_TYPE(btnRateGame)

 public:
  engine::Ref<engine::Button> button;

  void OnClick();

 protected:
  void OnCreate() override;
};
