#pragma once

#include "engine/core/behaviour.h"

// The game scene's root behaviour. It stands in for the scene root of start-up and scene
// control until that exists: on its first frame it starts the game services (GooglePlayManager
// Init, the start-up scene's work), and each frame the back key (Escape) goes down, the top
// popup closes itself when its canBackButtonClose allows it; with no popup open,
// OnPressEscapeButton runs. No loading overlay exists yet, so that check does not ask for one.
class GameSceneRoot : public engine::Behaviour {
  ENGINE_TYPE(GameSceneRoot)

 public:
  // The back key with no popup open: nothing in the game scene.
  virtual void OnPressEscapeButton() {}

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};
