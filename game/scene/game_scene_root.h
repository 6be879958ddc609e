#pragma once

#include "engine/core/behaviour.h"

// The game scene's root behaviour. On its first frame it starts the game services
// (GooglePlayManager Init); each frame the back key (Escape) goes down, the top popup closes
// itself when its canBackButtonClose allows it, and with no popup open OnPressEscapeButton runs.
// The back key asks no loading overlay first: the game has none.
class GameSceneRoot : public engine::Behaviour {
  ENGINE_TYPE(GameSceneRoot)

 public:
  // The back key with no popup open: nothing in the game scene.
  virtual void OnPressEscapeButton() {}

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};
