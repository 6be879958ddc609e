/*
 * Works out a canvas's scale factor and lays a root canvas over the screen. Enabling the canvas
 * starts a fit, which asks for the scale of the screen left above the bottom inset, writes the
 * rect from it and then points the world camera at the whole screen. Nested canvases leave
 * FitToScreen early.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/data/field_table.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ENGINE_DEFINE_TYPE(Canvas, Behaviour) {
  fields.Field("sortingOrder", &Canvas::sortingOrder)
      .Field("overrideSorting", &Canvas::overrideSorting)
      .Field("scaleFactor", &Canvas::scaleFactor)
      .Field("worldCamera", &Canvas::worldCamera);
}

bool Canvas::isRootCanvas() const {
  for (const SceneObject* above = sceneObject().parent(); above; above = above->parent()) {
    if (above->GetComponent<Canvas>()) return false;
  }
  return true;
}

float Canvas::EffectiveScaleFactor(const Screen& screen) const {
  const TypeInfo& scalerType = CanvasScaler::StaticType();
  for (const auto& component : sceneObject().components()) {
    // Scalers that are disabled or about to be destroyed are passed over, so the canvas falls back
    // to its own factor.
    if (!component->Type().IsA(scalerType) || component->IsDestroyRequested()) continue;
    if (const auto* scaler = static_cast<const CanvasScaler*>(component.get()); scaler->isLive()) {
      return scaler->ScaleFactorFor(
          {static_cast<float>(screen.width), static_cast<float>(screen.height)});
    }
  }
  // A factor of zero or less becomes 1, because FitToScreen divides by the result.
  return scaleFactor > 0.f ? scaleFactor : 1.f;
}

void Canvas::FitToScreen(const Screen& screen) {
  auto* rect = dynamic_cast<RectTransform*>(&transform());
  if (!rect || !isRootCanvas()) return;
  const glm::vec2 pixels(static_cast<float>(screen.width), static_cast<float>(screen.height));
  // Rounded to whole pixels and held below the screen height, so at least one row remains: an
  // inset of 2000 on a screen 1280 high becomes 1279.
  const float inset = std::round(std::max(0.f, std::min(bottomInset, pixels.y - 1.f)));
  Screen above = screen;
  above.height = screen.height - static_cast<int>(inset);
  // Example: a 1440x2560 screen with inset 560 leaves 1440x2000. A scaler matching a width of 720
  // gives scale 2, so the size is 720x1000 units and the centre lies at (720, 1560).
  const float scale = EffectiveScaleFactor(above);
  const glm::vec2 covered(pixels.x, pixels.y - inset);
  rect->SetLocalScale(glm::vec3(scale, scale, 1.f));
  rect->SetAnchorMin(glm::vec2(0.f));
  rect->SetAnchorMax(glm::vec2(0.f));
  rect->SetPivot(glm::vec2(0.5f));
  rect->SetAnchoredPosition({pixels.x * 0.5f, inset + covered.y * 0.5f});
  // The size last: a behaviour that hears of the resize may fit the canvas again, and nothing
  // of this older fit may follow its own.
  rect->SetSizeDelta(covered / scale);
  if (Camera* camera = worldCamera.Get()) {
    camera->orthographic = true;
    // Uses the full height rather than the covered one, so one world unit stays one screen pixel
    // whatever the inset.
    camera->orthographicSize = pixels.y * 0.5f;
    const float z = camera->transform().position().z;
    camera->transform().SetPosition({pixels * 0.5f, z});
  }
}

void Canvas::OnEnable() {
  if (Engine* engine = Engine::Current()) FitToScreen(engine->screen());
}

}  // namespace engine
