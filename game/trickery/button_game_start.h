#pragma once

#include "engine/core/behaviour.h"

// Binds the Button on its object to TrickeryManager::OnClickGameStart, once, when created.
// Nothing without a Button.
class ButtonGameStart : public engine::Behaviour {
  ENGINE_TYPE(ButtonGameStart)

 protected:
  void OnCreate() override;
};
