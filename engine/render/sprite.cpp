#include "engine/render/sprite.h"

#include "engine/data/field_table.h"

namespace engine {

ENGINE_DEFINE_TYPE(Sprite, Object) {
  fields.Field("texture", &Sprite::texture)
      .Field("rect", &Sprite::rect)
      .Field("pivot", &Sprite::pivot)
      .Field("pixelsPerUnit", &Sprite::pixelsPerUnit);
}

}  // namespace engine
