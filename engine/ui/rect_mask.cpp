/*
 * Defines the mask's type with an empty field table.
 */
#include "engine/ui/rect_mask.h"

#include "engine/data/field_table.h"

namespace engine {

ENGINE_DEFINE_TYPE(RectMask, Behaviour) {}

}  // namespace engine
