#pragma once

#include "framework/scene/scene_class.h"

// The root of "FirstLoadScene". Its first frame is the start-up sequence, in this order: the
// frame rate aims at 60 a second, the game services start (sign-in is not waited for), the
// switch to "Game" behind the dissolve begins, the social-network SDK starts, and the music
// starts. The switch itself runs over the following frames.
class SceneFirstLoad : public SceneClass {
  ENGINE_TYPE(SceneFirstLoad)

 public:
  static constexpr int kTargetFrameRate = 60;

 protected:
  void OnFirstFrame() override;
};
