#pragma once

#include "engine/core/behaviour.h"

// On the start-up object (tag "FirstLoadObject"). When created, a second start-up object (one
// loaded with the first scene again) removes itself with all its components, so the first one
// stays. On its first frame it sets up the tweening library's defaults.
class FirstLoadGame : public engine::Behaviour {
  ENGINE_TYPE(FirstLoadGame)

 public:
  static constexpr const char* kTag = "FirstLoadObject";

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
};
