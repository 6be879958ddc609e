#include "engine/ui/selectable.h"

#include "engine/core/hierarchy_changes.h"
#include "engine/core/scene_object.h"
#include "engine/data/field_table.h"
#include "engine/ui/canvas_group.h"

namespace engine {

ENGINE_DEFINE_TYPE(Selectable, Behaviour) {
  fields.Field("interactable", &Selectable::interactable)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("normalColor", &Selectable::normalColor)
      .Field("highlightedColor", &Selectable::highlightedColor)
      .Field("pressedColor", &Selectable::pressedColor)
      .Field("disabledColor", &Selectable::disabledColor);
}

void Selectable::FindGroupsAbove() const {
  groupsAbove_.clear();
  const TypeInfo& groupType = CanvasGroup::StaticType();
  for (const SceneObject* object = &sceneObject(); object; object = object->parent()) {
    const std::size_t first = groupsAbove_.size();
    for (const auto& component : object->components()) {
      if (component->Type().IsA(groupType) && !component->IsDestroyRequested()) {
        groupsAbove_.push_back({static_cast<const CanvasGroup*>(component.get()), false});
      }
    }
    if (groupsAbove_.size() > first) groupsAbove_.back().lastOnItsObject = true;
  }
  groupsChanges_ = HierarchyChanges();
  groupsFound_ = true;
}

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  // Every late frame asks this; the groups are searched for only after the scenes changed.
  if (!groupsFound_ || groupsChanges_ != HierarchyChanges()) FindGroupsAbove();
  bool ignoreAbove = false;
  for (const GroupAbove& above : groupsAbove_) {
    const CanvasGroup& group = *above.group;
    if (group.enabled()) {
      if (!group.interactable) return false;
      ignoreAbove = ignoreAbove || group.ignoreParentGroups;
    }
    if (above.lastOnItsObject && ignoreAbove) break;
  }
  return true;
}

Selectable::State Selectable::currentState() const {
  if (!IsInteractable()) return State::Disabled;
  if (pressed_) return State::Pressed;
  if (hovered_) return State::Highlighted;
  return State::Normal;
}

void Selectable::OnPointerDown(const PointerEvent&) {
  pressed_ = true;
}
void Selectable::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
}
void Selectable::OnPointerEnter(const PointerEvent&) {
  hovered_ = true;
}
void Selectable::OnPointerExit(const PointerEvent&) {
  hovered_ = false;
}

void Selectable::OnCreate() {
  if (!targetGraphic.WasSet()) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnLateFrame() {
  switch (currentState()) {
    case State::Normal:
      ApplyTint(normalColor);
      break;
    case State::Highlighted:
      ApplyTint(highlightedColor);
      break;
    case State::Pressed:
      ApplyTint(pressedColor);
      break;
    case State::Disabled:
      ApplyTint(disabledColor);
      break;
  }
}

void Selectable::OnDisable() {
  pressed_ = false;
  hovered_ = false;
  ApplyTint(normalColor);
}

void Selectable::ApplyTint(const Color& tint) {
  if (Graphic* graphic = targetGraphic.Get()) graphic->stateTint = tint;
}

}  // namespace engine
