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
// shows its state by tinting `targetGraphic` (the graphic on its own object when none is set)
// with one of the state colours, from the next late frame on. Disabled wins over pressed,
// pressed over highlighted. The tint is written when the colour for the state differs from
// the one last written (or the target changed); the answer of the groups above is kept until
// a group's flags or the scenes change (CanvasGroup::FlagChanges, HierarchyChanges).
class Selectable : public Behaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
  ENGINE_TYPE(Selectable)

 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };

  bool interactable = true;
  Ref<Graphic> targetGraphic;
  Color normalColor{1.f, 1.f, 1.f, 1.f};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Its own flag and every canvas group above it (up to one that ignores its parents).
  bool IsInteractable() const;
  State currentState() const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;

 protected:
  void OnCreate() override;
  void OnLateFrame() override;
  void OnDisable() override;

 private:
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
  void ApplyTint(const Color& tint);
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
