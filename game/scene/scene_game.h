#pragma once

#include "framework/scene/scene_class.h"

// The root of the "Game" scene: a scene root with nothing of its own (the back key with no
// popup open does nothing here).
class SceneGame : public SceneClass {
  ENGINE_TYPE(SceneGame)
};
