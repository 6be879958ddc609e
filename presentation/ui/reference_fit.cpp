/*
 * Chooses the canvas scaler's reference, its matching side and the canvas's bottom inset from the
 * screen's shape. Apply decides whether the screen is wide, asks LiftFor how far a bottom band
 * pushes the canvas up, and writes the result only if something changed. Wide placements are told
 * last, and just when wideness flips.
 */
#include "presentation/ui/reference_fit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/data/field_table.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "presentation/ui/wide_placement.h"

ENGINE_DEFINE_TYPE(ReferenceFit, engine::Behaviour) {
  fields.Field("wideAspect", &ReferenceFit::wideAspect)
      .Field("wideHeight", &ReferenceFit::wideHeight)
      .Field("bottomRoom", &ReferenceFit::bottomRoom);
}

float ReferenceFit::LiftFor(const engine::Screen& screen, glm::vec2 reference) const {
  // A room as tall as the reference would make the divisor of the last formula zero or negative.
  if (!bottomBand || bottomRoom <= 0.f || bottomRoom >= reference.y) return 0.f;
  const float band = bottomBand(screen);
  const float width = static_cast<float>(screen.width);
  const float height = static_cast<float>(screen.height);
  // Matching the width, the scale does not depend on the lift.
  const float widthLift = std::max(0.f, band - bottomRoom * width / reference.x);
  // The same shape test Apply makes, on the height left above the lift. For a 720x1280 reference,
  // a room of 100 and a band of 150, a 720x1600 screen matches width and lifts 50; a 1280x1280
  // screen matches height and lifts 64000 / 1180, about 54.
  if (width * reference.y < reference.x * (height - widthLift)) return widthLift;
  // Matching the height of the screen above the lift L: band = L + bottomRoom * (height - L) /
  // reference.y.
  return std::max(0.f, (reference.y * band - bottomRoom * height) / (reference.y - bottomRoom));
}

void ReferenceFit::Apply() {
  engine::Engine* engine = engine::Engine::Current();
  auto* scaler = sceneObject().GetComponent<engine::CanvasScaler>();
  auto* canvas = sceneObject().GetComponent<engine::Canvas>();
  if (!engine || !scaler || !canvas) return;
  // Kept from the first run, because the scaler's value is overwritten below; read again later, it
  // could be the wide reference.
  if (!reference_) reference_ = scaler->referenceResolution;
  const engine::Screen& screen = engine->screen();
  glm::vec2 reference = *reference_;
  if (screen.width <= 0 || screen.height <= 0 || reference.x <= 0.f || reference.y <= 0.f) return;
  const bool wide = wideAspect > 0.f && static_cast<float>(screen.width) >=
                                            wideAspect * static_cast<float>(screen.height);
  if (wide && wideHeight > 0.f) reference.y = wideHeight;
  const float lift = wide ? 0.f : std::round(LiftFor(screen, reference));
  const float height = static_cast<float>(screen.height) - lift;
  // Width over height, compared as cross products so an exact reference shape matches height.
  const bool narrower = static_cast<float>(screen.width) * reference.y < reference.x * height;
  const float match = narrower ? 0.f : 1.f;
  if (scaler->matchWidthOrHeight != match || scaler->referenceResolution != reference ||
      canvas->bottomInset != lift) {
    scaler->matchWidthOrHeight = match;
    scaler->referenceResolution = reference;
    canvas->bottomInset = lift;
    canvas->FitToScreen(screen);  // resizes the canvas again, which finds the fit set
  }
  // `wide_` starts false, so placements aren't called until a screen is first found wide.
  if (wide == wide_) return;
  wide_ = wide;
  for (WidePlacement* placement : sceneObject().GetComponentsInChildren<WidePlacement>(true))
    placement->Place(wide);
}
