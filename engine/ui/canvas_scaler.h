#pragma once

#include <glm/vec2.hpp>

#include "engine/core/behaviour.h"

namespace engine {

// Sets the scale factor of the canvas on its object so a layout made for the reference
// resolution fits other screens. `matchWidthOrHeight` 0 matches widths, 1 heights, values in
// between blend the two on a logarithmic scale (0.5 keeps the area's ratio balanced).
class CanvasScaler : public Behaviour {
  ENGINE_TYPE(CanvasScaler)

 public:
  glm::vec2 referenceResolution{720.f, 1280.f};
  float matchWidthOrHeight = 0.f;

  // Screen pixels per canvas unit for a screen of `screenSize` pixels; 1 when either size is
  // not positive.
  float ScaleFactorFor(glm::vec2 screenSize) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
