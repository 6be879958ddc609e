#pragma once

#include <glm/vec2.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/render/draw_list.h"

namespace engine {

class RectTransform;

// Where and how strongly a graphic is drawn this frame.
struct GraphicPlacement {
  glm::vec2 corners[4];    // bottom-left, top-left, top-right, bottom-right, screen pixels
  float alpha = 1.f;       // product of the canvas-group alphas above the graphic
  float pixelScale = 1.f;  // screen pixels per canvas unit (vertical), for font sizes
};

// Something a canvas draws in its rect transform's rect. Graphics on objects without a rect
// transform are neither drawn nor hit.
class Graphic : public Behaviour {
  ENGINE_TYPE(Graphic)

 public:
  Color color;
  // Whether the pointer can hit this graphic (and so whether it blocks what lies beneath).
  bool raycastTarget = true;
  // Multiplied onto the colour by a selectable's visual state; white unless one drives it.
  // Runtime only: neither loaded, saved nor cloned.
  Color stateTint;

  RectTransform* rectTransform() const;
  // Adds this graphic's draw items to `list`.
  virtual void AppendDrawItems(const GraphicPlacement& placement, DrawList& list) const = 0;

 protected:
  // A quad over the placement's corners, tinted by colour, state tint and alpha.
  DrawItem MakeQuad(const GraphicPlacement& placement) const;
};

// Channel-wise product, with `alpha` multiplied into the alpha channel.
Color Modulate(const Color& a, const Color& b, float alpha = 1.f);

}  // namespace engine
