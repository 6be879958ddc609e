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
    item.texture = texture;
    item.uv = shown->Uv();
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
