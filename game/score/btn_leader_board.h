#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

// Submits the stored best score (not the running one) to the leaderboard and shows it. Bound
// to `button` once, when created.
class btnLeaderBoard : public engine::Behaviour {
  ENGINE_TYPE(btnLeaderBoard)

 public:
  engine::Ref<engine::Button> button;

  void OnClick();

 protected:
  void OnCreate() override;
};
