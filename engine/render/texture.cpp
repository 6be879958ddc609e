/*
 * Defines Texture's type information, with Object as parent and an empty body.
 */
#include "engine/render/texture.h"

#include "engine/data/field_table.h"

namespace engine {

ENGINE_DEFINE_TYPE(Texture, Object) {}

}  // namespace engine
