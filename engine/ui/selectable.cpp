/*
 * Keeps a widget's pointer state and settings and turns them into a tint on its target graphic.
 * Setters and pointer handlers store a value and raise one shared count; the colour is written
 * later, when the SelectableTints pass sees a count move and calls Tint. Whether the widget
 * responds is its own flag combined with the canvas groups above it, an answer kept until the
 * hierarchy or group-flag count moves. Disabling does not wait for the pass and writes the normal
 * colour at once.
 */
#include "engine/ui/selectable.h"

#include "engine/core/hierarchy_changes.h"
#include "engine/core/scene_object.h"
#include "engine/data/field_table.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/selectable_tints.h"

namespace engine {
namespace {

// Shared by all selectables, so a higher count tells that one of them changed, but not which.
std::uint64_t g_stateChanges = 0;

// Sets `field` to `value`, counting a change when it is one.
template <class V>
void Change(V& field, const V& value) {
  // An equal value leaves the count alone, so repeating a setting or a pointer event does not
  // cause a tint pass.
  if (field == value) return;
  field = value;
  ++g_stateChanges;
}

}  // namespace

ENGINE_DEFINE_TYPE(Selectable, Behaviour) {
  fields.Property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
      .Field("targetGraphic", &Selectable::targetGraphic_)
      .Property("normalColor", &Selectable::normalColor, &Selectable::SetNormalColor)
      .Property("highlightedColor", &Selectable::highlightedColor, &Selectable::SetHighlightedColor)
      .Property("pressedColor", &Selectable::pressedColor, &Selectable::SetPressedColor)
      .Property("disabledColor", &Selectable::disabledColor, &Selectable::SetDisabledColor);
}

std::uint64_t Selectable::StateChanges() {
  return g_stateChanges;
}

void Selectable::SetInteractable(bool interactable) {
  Change(interactable_, interactable);
}
void Selectable::SetNormalColor(Color color) {
  Change(normalColor_, color);
}
void Selectable::SetHighlightedColor(Color color) {
  Change(highlightedColor_, color);
}
void Selectable::SetPressedColor(Color color) {
  Change(pressedColor_, color);
}
void Selectable::SetDisabledColor(Color color) {
  Change(disabledColor_, color);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  if (targetGraphic_.Get() == graphic) return;
  targetGraphic_ = graphic;
  ++g_stateChanges;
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
    // Marks the last group of this object, so that GroupsAllow hears every group on one object
    // before it stops climbing. Two groups on the same object are stored with the marks false,
    // true.
    if (groupsAbove_.size() > first) groupsAbove_.back().lastOnItsObject = true;
  }
  // The list holds plain pointers, which may be followed only while this count stands; GroupsAllow
  // searches again once it has moved.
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
    // A disabled group stays in the list but is passed over here, so neither of its flags has a
    // say.
    if (group.enabled()) {
      if (!group.interactable()) {
        groupsAllow_ = false;
        break;
      }
      ignoreAbove = ignoreAbove || group.ignoreParentGroups();
    }
    // If the parent's group ignores its parents and the grandparent's is not interactable, the
    // loop ends after the parent and the answer stays true.
    if (above.lastOnItsObject && ignoreAbove) break;
  }
  allowKept_ = true;
  allowHierarchy_ = hierarchy;
  allowFlags_ = flags;
  return groupsAllow_;
}

bool Selectable::IsInteractable() const {
  return interactable_ && GroupsAllow();
}

Selectable::State Selectable::currentState() const {
  if (!IsInteractable()) return State::Disabled;
  if (pressed_) return State::Pressed;
  if (hovered_) return State::Highlighted;
  return State::Normal;
}

void Selectable::OnPointerDown(const PointerEvent&) {
  Change(pressed_, true);
}
void Selectable::OnPointerUp(const PointerEvent&) {
  Change(pressed_, false);
}
void Selectable::OnPointerEnter(const PointerEvent&) {
  Change(hovered_, true);
}
void Selectable::OnPointerExit(const PointerEvent&) {
  Change(hovered_, false);
}

void Selectable::OnCreate() {
  if (!targetGraphic_.WasSet()) targetGraphic_ = GetComponent<Graphic>();
  // Joined once here rather than as it is enabled, so that a widget's own OnEnable cannot leave
  // it out.
  AddSelectableTints(Engine::Get()).Watch(*this);
}

const Color& Selectable::ColourFor(State state) const {
  switch (state) {
    case State::Highlighted:
      return highlightedColor_;
    case State::Pressed:
      return pressedColor_;
    case State::Disabled:
      return disabledColor_;
    case State::Normal:
      break;
  }
  return normalColor_;
}

void Selectable::Tint() {
  const Color& tint = ColourFor(currentState());
  // Only this selectable tints its target, so a tint written stays until it writes another.
  if (tintWritten_ && tint == tinted_ && targetGraphic_.Get() == tintedGraphic_) return;
  ApplyTint(tint);
}

void Selectable::OnDisable() {
  // Cleared so that a widget enabled again does not start out pressed or highlighted.
  Change(pressed_, false);
  Change(hovered_, false);
  // The late pass skips selectables that are not live, so the colour has to be written here.
  ApplyTint(normalColor_);
}

void Selectable::ApplyTint(const Color& tint) {
  Graphic* graphic = targetGraphic_.Get();
  if (graphic) graphic->stateTint = tint;
  // Recorded even when there is no graphic. A target set later then differs from the null kept
  // here, and Tint writes to it although the colour is the same.
  tinted_ = tint;
  tintedGraphic_ = graphic;
  tintWritten_ = true;
}

}  // namespace engine
