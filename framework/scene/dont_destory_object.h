#pragma once

#include "engine/core/behaviour.h"

// On its first frame, moves its object (the root above it) into the scene kept across loads.
class DontDestoryObject : public engine::Behaviour {
  ENGINE_TYPE(DontDestoryObject)

 protected:
  void OnFirstFrame() override;
};
