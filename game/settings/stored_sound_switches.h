#pragma once

#include "engine/core/behaviour.h"

// Placed on the start-up object: when created, hands the stored sound switches to the sound
// manager, before the start-up sequence starts the music on the first frame.
class StoredSoundSwitches : public engine::Behaviour {
  ENGINE_TYPE(StoredSoundSwitches)

 protected:
  void OnCreate() override;
};
