#include "engine/ui/image.h"

#include "engine/data/field_table.h"

namespace engine {

ENGINE_DEFINE_TYPE(Image, Graphic) {
  fields.Field("sprite", &Image::sprite);
}

ENGINE_DEFINE_TYPE(RawImage, Graphic) {
  fields.Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
}

void Image::AppendDrawItems(const GraphicPlacement& placement, DrawList& list) const {
  DrawItem item = MakeQuad(placement);
  const Sprite* shown = sprite.Get();
  const Texture* texture = shown ? shown->texture.Get() : nullptr;
  if (texture && texture->width > 0 && texture->height > 0) {
    // Sprite rects are in texture pixels from the top-left, as draw items' uv are.
    const float w = static_cast<float>(texture->width);
    const float h = static_cast<float>(texture->height);
    item.texture = texture;
    item.uv = {shown->rect.x / w, shown->rect.y / h, (shown->rect.x + shown->rect.z) / w,
               (shown->rect.y + shown->rect.w) / h};
  }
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
