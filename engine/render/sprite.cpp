/*
 * Registers the sprite's fields by name and derives its world size and texture coordinates from
 * one resolved pixel rect.
 */
#include "engine/render/sprite.h"

#include "engine/data/field_table.h"

namespace engine {

ENGINE_DEFINE_TYPE(Sprite, Object) {
  fields.Field("texture", &Sprite::texture)
      .Field("rect", &Sprite::rect)
      .Field("pivot", &Sprite::pivot)
      .Field("pixelsPerUnit", &Sprite::pixelsPerUnit)
      .Field("border", &Sprite::border);
}

glm::vec4 Sprite::PixelRect() const {
  const Texture* tex = texture.Get();
  if (!tex) return glm::vec4(0.f);
  // Both sides must be positive: a rect of 50 by 0 also stands for the whole texture.
  if (rect.z > 0.f && rect.w > 0.f) return rect;
  return {0.f, 0.f, static_cast<float>(tex->width), static_cast<float>(tex->height)};
}

glm::vec2 Sprite::WorldSize() const {
  const glm::vec4 r = PixelRect();
  if (pixelsPerUnit <= 0.f) return glm::vec2(0.f);
  return glm::vec2(r.z, r.w) / pixelsPerUnit;
}

glm::vec4 Sprite::Uv() const {
  const Texture* tex = texture.Get();
  if (!tex || tex->width <= 0 || tex->height <= 0) return {0.f, 0.f, 1.f, 1.f};
  const glm::vec4 r = PixelRect();
  const float w = static_cast<float>(tex->width);
  const float h = static_cast<float>(tex->height);
  // In a 128 by 64 texture, the rect 32, 0, 32, 64 gives 0.25, 0, 0.5, 1.
  return {r.x / w, r.y / h, (r.x + r.z) / w, (r.y + r.w) / h};
}

}  // namespace engine
