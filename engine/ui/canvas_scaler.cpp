/*
 * Turns a screen size into a scale factor and refits the canvas on the same object when the scaler
 * is enabled or disabled, as either changes where that canvas gets its factor.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/data/field_table.h"
#include "engine/ui/canvas.h"

namespace engine {

ENGINE_DEFINE_TYPE(CanvasScaler, Behaviour) {
  fields.Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::ScaleFactorFor(glm::vec2 screenSize) const {
  if (screenSize.x <= 0.f || screenSize.y <= 0.f || referenceResolution.x <= 0.f ||
      referenceResolution.y <= 0.f) {
    return 1.f;
  }
  const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  const float widthLog = std::log2(screenSize.x / referenceResolution.x);
  const float heightLog = std::log2(screenSize.y / referenceResolution.y);
  // Blending logarithms multiplies ratios instead of averaging them. With reference 720x1280,
  // screen 1440x1280 and match 0.5, the logs are 1 and 0, the blend is 0.5 and the scale about
  // 1.41.
  return std::exp2(widthLog + (heightLog - widthLog) * match);
}

namespace {
void RefitCanvas(const SceneObject& object) {
  // Without a running engine or a canvas beside the scaler there is nothing to fit.
  Engine* engine = Engine::Current();
  Canvas* canvas = object.GetComponent<Canvas>();
  if (engine && canvas) canvas->FitToScreen(engine->screen());
}
}  // namespace

void CanvasScaler::OnEnable() {
  RefitCanvas(sceneObject());
}
void CanvasScaler::OnDisable() {
  RefitCanvas(sceneObject());
}

}  // namespace engine
