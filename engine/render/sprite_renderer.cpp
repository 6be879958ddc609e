/*
 * Registers the sprite, tint and sorting order under the names the field table knows them by.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/data/field_table.h"

namespace engine {

ENGINE_DEFINE_TYPE(SpriteRenderer, Behaviour) {
  fields.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder);
}

}  // namespace engine
