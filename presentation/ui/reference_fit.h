#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/behaviour.h"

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
class ReferenceFit : public engine::Behaviour {
  ENGINE_TYPE(ReferenceFit)

 public:
  float wideAspect = 0.f;
  float wideHeight = 0.f;

  // Whether the screen it was last applied for is a wide one.
  bool IsWide() const { return wide_; }

 protected:
  void OnEnable() override { Apply(); }
  void OnRectResized() override { Apply(); }

 private:
  void Apply();

  std::optional<glm::vec2> reference_;  // the scaler's own, taken the first time it is applied
  bool wide_ = false;
};
