#pragma once

#include <glm/vec4.hpp>

#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

// A sprite stretched over the rect, tinted by the colour; with no sprite, a plain colour.
class Image : public Graphic {
  ENGINE_TYPE(Image)

 public:
  Ref<Sprite> sprite;

  void AppendDrawItems(const GraphicPlacement& placement, DrawList& list) const override;
};

// A whole texture (or the part `uvRect` picks) stretched over the rect.
class RawImage : public Graphic {
  ENGINE_TYPE(RawImage)

 public:
  Ref<Texture> texture;
  // x, y, width, height in 0..1 of the texture, origin bottom-left.
  glm::vec4 uvRect{0.f, 0.f, 1.f, 1.f};

  void AppendDrawItems(const GraphicPlacement& placement, DrawList& list) const override;
};

}  // namespace engine
