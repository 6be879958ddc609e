#include "presentation/ui/reference_fit.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/data/field_table.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"

ENGINE_DEFINE_TYPE(ReferenceFit, engine::Behaviour) {}

void ReferenceFit::Apply() {
  engine::Engine* engine = engine::Engine::Current();
  auto* scaler = sceneObject().GetComponent<engine::CanvasScaler>();
  auto* canvas = sceneObject().GetComponent<engine::Canvas>();
  if (!engine || !scaler || !canvas) return;
  const engine::Screen& screen = engine->screen();
  const glm::vec2 reference = scaler->referenceResolution;
  if (screen.width <= 0 || screen.height <= 0 || reference.x <= 0.f || reference.y <= 0.f) return;
  // Width over height, compared as cross products so an exact reference shape matches height.
  const bool narrower = static_cast<float>(screen.width) * reference.y <
                        reference.x * static_cast<float>(screen.height);
  const float match = narrower ? 0.f : 1.f;
  if (scaler->matchWidthOrHeight == match) return;
  scaler->matchWidthOrHeight = match;
  canvas->FitToScreen(screen);  // resizes the canvas again, which finds the match set
}
