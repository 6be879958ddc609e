#pragma once

#include "engine/core/behaviour.h"

// The game scene's root behaviour, for now only its back-key check: each frame the back key
// (Escape) goes down, the top popup closes itself when its canBackButtonClose allows it;
// with no popup open, OnPressEscapeButton runs. It stands in for the scene root of start-up and
// scene control until that exists, so the loading-overlay test of that check is not made.
class GameSceneRoot : public engine::Behaviour {
  ENGINE_TYPE(GameSceneRoot)

 public:
  // The back key with no popup open: nothing in the game scene.
  virtual void OnPressEscapeButton() {}

 protected:
  void OnFrame() override;
};
