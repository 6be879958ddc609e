#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/render/sprite.h"

namespace engine {

// Draws a sprite in the world at its object's transform, through the main camera, tinted by
// `color`. Lower `sortingOrder` draws first (further back); within one order, sprites further
// along the camera's forward draw first; ties keep scene order. No sprite draws nothing.
class SpriteRenderer : public Behaviour {
  ENGINE_TYPE(SpriteRenderer)

 public:
  Ref<Sprite> sprite;
  Color color;
  int sortingOrder = 0;
};

}  // namespace engine
