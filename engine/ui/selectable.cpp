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

bool Selectable::GroupsAllow() const {
  const std::uint64_t hierarchy = HierarchyChanges();
  const std::uint64_t flags = CanvasGroup::FlagChanges();
  if (allowKept_ && allowHierarchy_ == hierarchy && allowFlags_ == flags) return groupsAllow_;
  if (!groupsFound_ || groupsChanges_ != hierarchy) FindGroupsAbove();
  groupsAllow_ = true;
  bool ignoreAbove = false;
  for (const GroupAbove& above : groupsAbove_) {
    const CanvasGroup& group = *above.group;
    if (group.enabled()) {
      if (!group.interactable()) {
        groupsAllow_ = false;
        break;
      }
      ignoreAbove = ignoreAbove || group.ignoreParentGroups();
    }
    if (above.lastOnItsObject && ignoreAbove) break;
  }
  allowKept_ = true;
  allowHierarchy_ = hierarchy;
  allowFlags_ = flags;
  return groupsAllow_;
}

bool Selectable::IsInteractable() const {
  return interactable && GroupsAllow();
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

const Color& Selectable::ColourFor(State state) const {
  switch (state) {
    case State::Highlighted:
      return highlightedColor;
    case State::Pressed:
      return pressedColor;
    case State::Disabled:
      return disabledColor;
    case State::Normal:
      break;
  }
  return normalColor;
}

void Selectable::OnLateFrame() {
  const Color& tint = ColourFor(currentState());
  // Only this selectable tints its target, so a tint written stays until it writes another.
  if (tintWritten_ && tint == tinted_ && targetGraphic.Get() == tintedGraphic_) return;
  ApplyTint(tint);
}

void Selectable::OnDisable() {
  pressed_ = false;
  hovered_ = false;
  ApplyTint(normalColor);
}

void Selectable::ApplyTint(const Color& tint) {
  Graphic* graphic = targetGraphic.Get();
  if (graphic) graphic->stateTint = tint;
  tinted_ = tint;
  tintedGraphic_ = graphic;
  tintWritten_ = true;
}

}  // namespace engine
