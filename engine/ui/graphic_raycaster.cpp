/*
 * Registers a component without fields; its enabled presence is the whole setting.
 */
#include "engine/ui/graphic_raycaster.h"

#include "engine/data/field_table.h"

namespace engine {

ENGINE_DEFINE_TYPE(GraphicRaycaster, Behaviour) {}

}  // namespace engine
