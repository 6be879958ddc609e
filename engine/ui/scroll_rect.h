#pragma once

#include <glm/vec2.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/data/enum_names.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_action.h"

namespace engine {

// Moves `content` inside `viewport` (this object's rect when none) by dragging, with inertia.
//
// Distances and velocities are in the content's parent's units (canvas units when the content
// sits under the viewport); time is unscaled seconds, so scrolling goes on while the game is
// paused. Content smaller than the viewport rests where its pivot puts it inside the viewport
// (a pivot at the top keeps it at the top).
//   Clamped      the content never leaves its bounds.
//   Elastic      it can be dragged past them with growing resistance and springs back within
//                `elasticity` seconds or so once released.
//   Unrestricted no bounds.
// With inertia, a released drag keeps its velocity, which decays to `decelerationRate` of itself
// per second; setting `velocity` to zero stops it at once. `onValueChanged` gets the
// normalized position in the late frame of any frame in which the content moved.
class ScrollRect : public Behaviour,
                   public PointerDownHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
  ENGINE_TYPE(ScrollRect)

 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  // Runtime only.
  glm::vec2 velocity{0.f};
  UiAction<glm::vec2> onValueChanged;

  // 0..1 per axis: x 0 shows the left edge, y 0 the bottom and 1 the top. An axis on which the
  // content fits inside the viewport reads 0.
  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 value);
  bool dragging() const { return dragging_; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 protected:
  void OnLateFrame() override;
  void OnDisable() override;

 private:
  // The content's parent space: where content positions, bounds and velocities are measured.
  glm::vec2 ScreenToScrollSpace(glm::vec2 screen) const;
  Rect ViewBounds() const;
  Rect ContentBoundsAt(glm::vec2 contentPosition) const;
  // How far the content at `contentPosition` must move to be within its bounds.
  glm::vec2 OffsetToBounds(glm::vec2 contentPosition) const;
  glm::vec2 AxisMask() const;
  void MoveContentTo(glm::vec2 contentPosition);

  bool dragging_ = false;
  glm::vec2 pointerStart_{0.f};
  glm::vec2 contentStart_{0.f};
  glm::vec2 previousPosition_{0.f};
  bool hasPrevious_ = false;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ScrollRect::MovementType,
                  {engine::ScrollRect::MovementType::Unrestricted, "Unrestricted"},
                  {engine::ScrollRect::MovementType::Elastic, "Elastic"},
                  {engine::ScrollRect::MovementType::Clamped, "Clamped"});
