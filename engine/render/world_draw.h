#pragma once

#include "engine/render/draw_list.h"

namespace engine {

class Camera;
class Engine;

// Appends the active, enabled sprite renderers of the running scenes, seen through `camera`, as
// textured quads in screen pixels (origin bottom-left), in the order SpriteRenderer documents.
// Sprites wholly off screen are left out.
void CollectWorldSprites(const Camera& camera, DrawList& list);

// One frame's picture: `list` is cleared, then filled with the world through the main camera
// (nothing without one), then every overlay source's items in the order the sources were added
// as systems. Answers the colour to clear the screen with: the main camera's background, or
// opaque black without a camera.
Color ComposeFrame(Engine& engine, DrawList& list);

}  // namespace engine
