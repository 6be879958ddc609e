#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/object.h"
#include "engine/core/type_info.h"
#include "engine/render/texture.h"

namespace engine {

// A region of a texture. `rect` is x, y, width, height in texture pixels (origin top-left); a
// rect of zero size stands for the whole texture. `pivot` is 0..1 within the rect with origin
// bottom-left (0.5, 0.5 is the centre); `pixelsPerUnit` sets its world size. `border` is the
// left, bottom, right and top inset in texture pixels that a stretched panel keeps unscaled
// (zero: the whole sprite stretches).
class Sprite : public Object {
  ENGINE_TYPE(Sprite)

 public:
  Ref<Texture> texture;
  glm::vec4 rect{0.f};
  glm::vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.f;
  glm::vec4 border{0.f};

  // The rect with a zero size replaced by the whole texture; zero when there is no texture.
  glm::vec4 PixelRect() const;
  // Width and height in world units.
  glm::vec2 WorldSize() const;
  // u0, v0, u1, v1 of the rect within its texture, v0 at the top (as DrawItem::uv).
  glm::vec4 Uv() const;
};

}  // namespace engine
