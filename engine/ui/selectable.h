#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class CanvasGroup;

// Base of the widgets the pointer presses. It tracks the pointer (over it, pressed on it) and
// shows its state by tinting its target graphic (the graphic on its own object when none is set)
// with one of the state colours. Disabled wins over pressed, pressed over highlighted. The tint
// is written after the late hooks of a frame in which anything it follows changed: its own
// settings or pointer state (through the setters and pointer events), a canvas group's flags
// (CanvasGroup::FlagChanges) or the scenes (HierarchyChanges); see SelectableTints. Only this
// selectable writes its target's tint.
class Selectable : public Behaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
  ENGINE_TYPE(Selectable)

 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // The graphic tinted; none tints nothing.
  Graphic* targetGraphic() const { return targetGraphic_.Get(); }
  void SetTargetGraphic(Graphic* graphic);
  const Color& normalColor() const { return normalColor_; }
  void SetNormalColor(Color color);
  const Color& highlightedColor() const { return highlightedColor_; }
  void SetHighlightedColor(Color color);
  const Color& pressedColor() const { return pressedColor_; }
  void SetPressedColor(Color color);
  const Color& disabledColor() const { return disabledColor_; }
  void SetDisabledColor(Color color);

  // Counts the changes to any selectable's settings and pointer state.
  static std::uint64_t StateChanges();

  // Its own flag and every canvas group above it (up to one that ignores its parents).
  bool IsInteractable() const;
  State currentState() const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;

 protected:
  void OnCreate() override;
  void OnDisable() override;

 private:
  friend class SelectableTints;
  struct GroupAbove {
    const CanvasGroup* group;
    bool lastOnItsObject;
  };
  // The canvas groups on this object and its ancestors, nearest first, as of the scenes'
  // change count in `groupsChanges_` (see HierarchyChanges).
  void FindGroupsAbove() const;
  // Whether the groups above let this selectable respond, asked again only after a change.
  bool GroupsAllow() const;
  const Color& ColourFor(State state) const;
  // Writes the colour for the current state, unless it is the one last written to the target.
  void Tint();
  void ApplyTint(const Color& tint);
  bool interactable_ = true;
  Ref<Graphic> targetGraphic_;
  Color normalColor_{1.f, 1.f, 1.f, 1.f};
  Color highlightedColor_{0.96f, 0.96f, 0.96f, 1.f};
  Color pressedColor_{0.78f, 0.78f, 0.78f, 1.f};
  Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
  bool pressed_ = false;
  bool hovered_ = false;
  mutable std::vector<GroupAbove> groupsAbove_;
  mutable std::uint64_t groupsChanges_ = 0;
  mutable bool groupsFound_ = false;
  // GroupsAllow's last answer, with the change counts it was given at.
  mutable bool groupsAllow_ = true;
  mutable bool allowKept_ = false;
  mutable std::uint64_t allowHierarchy_ = 0;
  mutable std::uint64_t allowFlags_ = 0;
  // What the last late frame wrote, and to which graphic; none before the first.
  Color tinted_;
  const Graphic* tintedGraphic_ = nullptr;
  bool tintWritten_ = false;
};

}  // namespace engine
