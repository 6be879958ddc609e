#pragma once

#include "engine/core/behaviour.h"
#include "framework/shared_enums.h"

// Switches to targetScene behind loadingType (no extra waits) on every click of the Button on
// its own object; bound once, when created; nothing without a Button.
class ButtonChangeScene : public engine::Behaviour {
  ENGINE_TYPE(ButtonChangeScene)

 public:
  E_SCENE targetScene = E_SCENE::Null;
  LoadingType loadingType = LoadingType::Dissolve;

 protected:
  void OnCreate() override;
};
