#include "engine/ui/canvas_group.h"

#include "engine/data/field_table.h"

namespace engine {

ENGINE_DEFINE_TYPE(CanvasGroup, Behaviour) {
  fields.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace engine
