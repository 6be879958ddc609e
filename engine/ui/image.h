#pragma once

#include <glm/vec4.hpp>

#include "engine/core/object.h"
#include "engine/data/enum_names.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

// A sprite over the rect, tinted by the colour; with no sprite (or one without a texture), a
// plain colour in one quad.
//   Simple  the sprite stretched over the whole rect in one quad.
//   Sliced  nine quads cut at the sprite's border: the corners keep their size (a texture
//           pixel of border is one canvas unit, so it scales with the canvas), the edges stretch
//           along their length and the centre both ways. A rect narrower (or lower) than its
//           two borders shrinks both corners in proportion; parts of no size are left out, so a
//           sprite without a border draws one quad.
class Image : public Graphic {
  ENGINE_TYPE(Image)

 public:
  enum class ImageType { Simple, Sliced };

  Ref<Sprite> sprite;
  ImageType imageType = ImageType::Simple;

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

ENGINE_ENUM_NAMES(engine::Image::ImageType, {engine::Image::ImageType::Simple, "Simple"},
                  {engine::Image::ImageType::Sliced, "Sliced"});
