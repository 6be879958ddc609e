#include "presentation/ui/reference_fit.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/data/field_table.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "presentation/ui/wide_placement.h"

ENGINE_DEFINE_TYPE(ReferenceFit, engine::Behaviour) {
  fields.Field("wideAspect", &ReferenceFit::wideAspect)
      .Field("wideHeight", &ReferenceFit::wideHeight);
}

void ReferenceFit::Apply() {
  engine::Engine* engine = engine::Engine::Current();
  auto* scaler = sceneObject().GetComponent<engine::CanvasScaler>();
  auto* canvas = sceneObject().GetComponent<engine::Canvas>();
  if (!engine || !scaler || !canvas) return;
  if (!reference_) reference_ = scaler->referenceResolution;
  const engine::Screen& screen = engine->screen();
  glm::vec2 reference = *reference_;
  if (screen.width <= 0 || screen.height <= 0 || reference.x <= 0.f || reference.y <= 0.f) return;
  const bool wide = wideAspect > 0.f && static_cast<float>(screen.width) >=
                                            wideAspect * static_cast<float>(screen.height);
  if (wide && wideHeight > 0.f) reference.y = wideHeight;
  // Width over height, compared as cross products so an exact reference shape matches height.
  const bool narrower = static_cast<float>(screen.width) * reference.y <
                        reference.x * static_cast<float>(screen.height);
  const float match = narrower ? 0.f : 1.f;
  if (scaler->matchWidthOrHeight != match || scaler->referenceResolution != reference) {
    scaler->matchWidthOrHeight = match;
    scaler->referenceResolution = reference;
    canvas->FitToScreen(screen);  // resizes the canvas again, which finds the fit set
  }
  if (wide == wide_) return;
  wide_ = wide;
  for (WidePlacement* placement : sceneObject().GetComponentsInChildren<WidePlacement>(true))
    placement->Place(wide);
}
