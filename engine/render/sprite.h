#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/object.h"
#include "engine/core/type_info.h"
#include "engine/render/texture.h"

namespace engine {

// A region of a texture. `rect` is x, y, width, height in texture pixels (origin top-left);
// `pivot` is 0..1 within the rect; `pixelsPerUnit` sets its world size.
class Sprite : public Object {
  ENGINE_TYPE(Sprite)

 public:
  Ref<Texture> texture;
  glm::vec4 rect{0.f};
  glm::vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.f;
};

}  // namespace engine
