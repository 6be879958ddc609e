#pragma once

#include <functional>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/screen.h"

// Sits on a root canvas beside its CanvasScaler and keeps the scaler's whole reference
// resolution on screen: on a screen narrower than the reference's aspect (a tall phone) the
// scaler matches the width, otherwise the height. So a layout made for the reference neither
// runs off the sides of a tall screen nor off the top of a wide one. Applied when enabled and
// whenever the canvas is resized; nothing without a CanvasScaler and a Canvas.
//
// A screen at least `wideAspect` times as wide as it is tall is a wide one: there the scaler
// matches a reference only `wideHeight` units tall, so the layout is drawn larger, and every
// WidePlacement under the canvas takes its wide place (beside the table rather than above or
// under it). 0 for either: no wide layout; the reference's own height.
//
// A band along the screen's bottom (a banner) covers `bottomBand(screen)` pixels; the layout
// keeps its bottom `bottomRoom` units free for it. Where the band is taller than that room
// drawn at the canvas's scale (a square screen fits the reference by its height and draws it
// small), the canvas is lifted off the screen's bottom just enough, and fitted to the screen
// above the lift. Wide layouts are never lifted. None or 0: no band.
class ReferenceFit : public engine::Behaviour {
  ENGINE_TYPE(ReferenceFit)

 public:
  float wideAspect = 0.f;
  float wideHeight = 0.f;
  float bottomRoom = 0.f;
  std::function<float(const engine::Screen&)> bottomBand;

  // Whether the screen it was last applied for is a wide one.
  bool IsWide() const { return wide_; }
  // Fits the canvas again for the current screen, as on a resize.
  void Apply();

 protected:
  void OnEnable() override { Apply(); }
  void OnRectResized() override { Apply(); }

 private:
  // The pixels the canvas leaves free along the screen's bottom for the band, for a reference
  // `reference` units large.
  float LiftFor(const engine::Screen& screen, glm::vec2 reference) const;

  std::optional<glm::vec2> reference_;  // the scaler's own, taken the first time it is applied
  bool wide_ = false;
};
