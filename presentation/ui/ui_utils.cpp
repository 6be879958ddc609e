/*
 * Helpers that change a rect's pivot without shifting the rect, and find the camera of the canvas
 * above a transform.
 */
#include "presentation/ui/ui_utils.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"

namespace UIUtils {

void SetPivot(engine::RectTransform* rectTransform, glm::vec2 pivot) {
  if (!rectTransform) return;
  const glm::vec2 size = rectTransform->rect().size;
  const glm::vec2 oldPivot = rectTransform->pivot();
  rectTransform->SetPivot(pivot);
  glm::vec3 position = rectTransform->localPosition();
  // Makes up for the new pivot: at width 200, going from 0 to 0.5 adds 100 to x.
  position.x -= size.x * (oldPivot.x - pivot.x);
  position.y -= size.y * (oldPivot.y - pivot.y);
  rectTransform->SetLocalPosition(position);
}

engine::Camera* GetCanvasCamera(const engine::Transform& transform) {
  // Starts at the parent; the nearest canvas ends the search even if its camera is unset.
  for (const engine::Transform* above = transform.parent(); above; above = above->parent()) {
    if (const auto* canvas = above->sceneObject().GetComponent<engine::Canvas>()) {
      return canvas->worldCamera.Get();
    }
  }
  return nullptr;
}

}  // namespace UIUtils
