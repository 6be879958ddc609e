#pragma once

#include <glm/vec2.hpp>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

// Helpers for UI rects.
namespace UIUtils {

// Sets the rect's pivot and moves the rect so it stays where it was on screen: exact for rects
// anchored at a point, neither scaled nor turned. Nothing for none.
void SetPivot(engine::RectTransform* rectTransform, glm::vec2 pivot);
// The world camera of the nearest canvas above `transform` (its own canvas is not looked at);
// none when no ancestor has a canvas or that canvas has no camera.
engine::Camera* GetCanvasCamera(const engine::Transform& transform);

}  // namespace UIUtils
