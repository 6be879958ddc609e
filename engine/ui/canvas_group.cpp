/*
 * Stores group flags and counts their real changes in one counter shared by all groups, so a
 * reader can compare a remembered count instead of walking the hierarchy.
 */
#include "engine/ui/canvas_group.h"

#include "engine/data/field_table.h"

namespace engine {
namespace {

std::uint64_t g_flagChanges = 0;

}  // namespace

ENGINE_DEFINE_TYPE(CanvasGroup, Behaviour) {
  fields.Field("alpha", &CanvasGroup::alpha)
      .Property("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups,
                &CanvasGroup::SetIgnoreParentGroups);
}

void CanvasGroup::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  ++g_flagChanges;
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
  if (ignoreParentGroups_ == ignore) return;
  ignoreParentGroups_ = ignore;
  ++g_flagChanges;
}

std::uint64_t CanvasGroup::FlagChanges() {
  return g_flagChanges;
}

}  // namespace engine
