#pragma once

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/transform.h"
#include "engine/ui/rect.h"

namespace engine {

// The transform of a UI element: a rectangle laid out inside its parent's rect.
//
// Anchors are fractions (0..1) of the parent rect; the anchor box runs from anchorMin to
// anchorMax. The element's size is the anchor box's size plus `sizeDelta`; its pivot (0..1
// within its own rect) sits `anchoredPosition` away from the point of the anchor box that
// matches the pivot. A parent that is not a rect transform counts as an empty rect at its
// origin. Units are canvas units (a root canvas maps them to screen pixels).
//
// The transform's local position is where the pivot stands, and it is kept equal to the anchor
// reference point plus anchoredPosition: moving the local position (a tween on the transform)
// moves anchoredPosition with it, and a change of the parent's rect moves the local position so
// anchoredPosition stays. A new parent keeps anchoredPosition, anchors and size, unless the
// local position was changed by the move itself (a parent change that keeps the world
// position, or a clone placed at a pose).
//
// Whenever the size of the rect changes (its own values, its parent's rect, the screen for a
// root canvas) every live behaviour on the object gets OnRectResized, at once.
class RectTransform : public Transform {
  ENGINE_TYPE(RectTransform)

 public:
  RectTransform();

  glm::vec2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(glm::vec2 value);
  glm::vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(glm::vec2 value);
  glm::vec2 pivot() const { return pivot_; }
  void SetPivot(glm::vec2 value);
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(glm::vec2 value);
  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 value);

  // Distances of the rect's lower-left and upper-right corners from the anchor box's matching
  // corners. Setting one keeps the other.
  glm::vec2 offsetMin() const;
  void SetOffsetMin(glm::vec2 value);
  glm::vec2 offsetMax() const;
  void SetOffsetMax(glm::vec2 value);

  // The rect in this element's own space: the pivot is at the origin.
  Rect rect() const { return {-pivot_ * size_, size_}; }
  // Bottom-left, top-left, top-right, bottom-right, in world space (screen pixels under a root
  // canvas).
  std::array<glm::vec3, 4> GetWorldCorners() const;

  // Lays this rect out again against its parent's current rect, and its children after it.
  // Setters do this themselves; it is public for the canvas that drives a root rect.
  void Relayout();

 protected:
  void OnParentChanged() override;

 private:
  struct Layout {
    glm::vec2 size;
    glm::vec2 anchorReference;
  };
  Layout ComputeLayout() const;
  // Applies the layout, keeping anchoredPosition; notifies and cascades when the rect changed.
  void Apply(glm::vec2 anchored);
  void RelayoutChildren();
  void NotifyResized();

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_{100.f};
  glm::vec2 size_{100.f};
  // The local position at which anchoredPosition is zero, as of the last layout.
  glm::vec2 anchorReference_{0.f};
  // The local position this rect transform last wrote, to tell its own moves from others'.
  glm::vec2 writtenPosition_{0.f};
};

}  // namespace engine
