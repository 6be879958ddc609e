#include "engine/ui/image.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/data/field_table.h"

namespace engine {

ENGINE_DEFINE_TYPE(Image, Graphic) {
  fields.Field("sprite", &Image::sprite).Field("imageType", &Image::imageType);
}

ENGINE_DEFINE_TYPE(RawImage, Graphic) {
  fields.Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
}

namespace {

// Scales two insets down together so they fit in `length`.
void ShrinkToFit(float& first, float& second, float length) {
  const float both = first + second;
  if (both <= length || both <= 0.f) return;
  const float factor = length > 0.f ? length / both : 0.f;
  first *= factor;
  second *= factor;
}

float Fraction(float part, float whole) {
  return whole > 0.f ? part / whole : 0.f;
}

// The nine parts of `whole` (its corners already placed, uv ignored) for `sprite`'s border.
void AppendSliced(const DrawItem& whole, const Sprite& sprite, const Texture& texture,
                  float pixelScale, DrawList& list) {
  const glm::vec2 origin = whole.corners[0];
  const glm::vec2 across = whole.corners[3] - origin;
  const glm::vec2 up = whole.corners[1] - origin;
  const float width = glm::length(across);
  const float height = glm::length(up);

  // Left, bottom, right, top; in texture pixels, then in screen pixels.
  const glm::vec4 pixels = sprite.PixelRect();
  glm::vec4 border = glm::max(sprite.border, glm::vec4(0.f));
  ShrinkToFit(border.x, border.z, pixels.z);
  ShrinkToFit(border.y, border.w, pixels.w);
  glm::vec4 onScreen = border * pixelScale;
  ShrinkToFit(onScreen.x, onScreen.z, width);
  ShrinkToFit(onScreen.y, onScreen.w, height);

  // Cuts as fractions of the quad, left to right and bottom to top, and the texture
  // coordinates at each (v counts from the top, so it falls as the rows rise).
  const float xs[4] = {0.f, Fraction(onScreen.x, width), 1.f - Fraction(onScreen.z, width), 1.f};
  const float ys[4] = {0.f, Fraction(onScreen.y, height), 1.f - Fraction(onScreen.w, height), 1.f};
  const float tw = static_cast<float>(texture.width);
  const float th = static_cast<float>(texture.height);
  const float us[4] = {pixels.x / tw, (pixels.x + border.x) / tw,
                       (pixels.x + pixels.z - border.z) / tw, (pixels.x + pixels.z) / tw};
  const float vs[4] = {(pixels.y + pixels.w) / th, (pixels.y + pixels.w - border.y) / th,
                       (pixels.y + border.w) / th, pixels.y / th};

  const auto at = [&](float x, float y) { return origin + across * x + up * y; };
  for (int row = 0; row < 3; ++row) {
    if (ys[row + 1] <= ys[row]) continue;
    for (int column = 0; column < 3; ++column) {
      if (xs[column + 1] <= xs[column]) continue;
      DrawItem part = whole;
      part.corners[0] = at(xs[column], ys[row]);
      part.corners[1] = at(xs[column], ys[row + 1]);
      part.corners[2] = at(xs[column + 1], ys[row + 1]);
      part.corners[3] = at(xs[column + 1], ys[row]);
      part.uv = {us[column], vs[row + 1], us[column + 1], vs[row]};
      list.items.push_back(std::move(part));
    }
  }
}

}  // namespace

void Image::AppendDrawItems(const GraphicPlacement& placement, DrawList& list) const {
  DrawItem item = MakeQuad(placement);
  const Sprite* shown = sprite.Get();
  const Texture* texture = shown ? shown->texture.Get() : nullptr;
  if (!texture || texture->width <= 0 || texture->height <= 0) {
    list.items.push_back(std::move(item));
    return;
  }
  item.texture = texture;
  if (imageType == ImageType::Sliced) {
    AppendSliced(item, *shown, *texture, placement.pixelScale, list);
    return;
  }
  item.uv = shown->Uv();
  list.items.push_back(std::move(item));
}

void RawImage::AppendDrawItems(const GraphicPlacement& placement, DrawList& list) const {
  DrawItem item = MakeQuad(placement);
  if (const Texture* shown = texture.Get()) {
    item.texture = shown;
    // uvRect counts v from the bottom; draw items count it from the top.
    item.uv = {uvRect.x, 1.f - (uvRect.y + uvRect.w), uvRect.x + uvRect.z, 1.f - uvRect.y};
  }
  list.items.push_back(std::move(item));
}

}  // namespace engine
