/*
 * Lays out UI rectangles from anchors, pivot and size delta within the parent's rect. The setters
 * pass an anchored position to Apply, which recomputes the size and reference point, writes the
 * local position and, if the rect changed, notifies the object's behaviours and then lays out the
 * child rects, which go through Apply in turn. The anchored position is not stored: it is the
 * local position minus the cached reference point, so those two have to change together.
 */
#include "engine/ui/rect_transform.h"

#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/lifecycle.h"
#include "engine/core/scene_object.h"
#include "engine/data/field_table.h"

namespace engine {

ENGINE_DEFINE_TYPE(RectTransform, Transform) {
  fields.Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
      .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
      .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
      .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
      .Property("anchoredPosition", &RectTransform::anchoredPosition,
                &RectTransform::SetAnchoredPosition);
}

RectTransform::RectTransform() = default;

glm::vec2 RectTransform::anchoredPosition() const {
  return glm::vec2(localPosition()) - anchorReference_;
}

void RectTransform::SetAnchorMin(glm::vec2 value) {
  const glm::vec2 anchored = anchoredPosition();
  anchorMin_ = value;
  Apply(anchored);
}

void RectTransform::SetAnchorMax(glm::vec2 value) {
  const glm::vec2 anchored = anchoredPosition();
  anchorMax_ = value;
  Apply(anchored);
}

void RectTransform::SetPivot(glm::vec2 value) {
  const glm::vec2 anchored = anchoredPosition();
  const bool moved = value != pivot_;
  pivot_ = value;
  Apply(anchored);
  // The children are placed from the rect's pivot, which moved even where the rect's size did
  // not (Apply then sees the same rect).
  if (moved) RelayoutChildren();
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
  const glm::vec2 anchored = anchoredPosition();
  sizeDelta_ = value;
  Apply(anchored);
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
  Apply(value);
}

glm::vec2 RectTransform::offsetMin() const {
  return anchoredPosition() - pivot_ * sizeDelta_;
}

glm::vec2 RectTransform::offsetMax() const {
  return anchoredPosition() + (glm::vec2(1.f) - pivot_) * sizeDelta_;
}

void RectTransform::SetOffsetMin(glm::vec2 value) {
  // Read before sizeDelta_ changes, because offsetMax depends on it. With pivot 0.5 and offsets
  // -50 and 50, setting the minimum to -30 gives a size delta of 80 and an anchored position of
  // -30 + 40 = 10, so the maximum is still 10 + 40 = 50.
  const glm::vec2 keptMax = offsetMax();
  sizeDelta_ = keptMax - value;
  Apply(value + pivot_ * sizeDelta_);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
  const glm::vec2 keptMin = offsetMin();
  sizeDelta_ = value - keptMin;
  Apply(keptMin + pivot_ * sizeDelta_);
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  const Rect r = rect();
  const glm::mat4 toWorld = localToWorldMatrix();
  const glm::vec2 lo = r.min;
  const glm::vec2 hi = r.max();
  const glm::vec2 local[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
  std::array<glm::vec3, 4> corners;
  for (int i = 0; i < 4; ++i)
    corners[i] = glm::vec3(toWorld * glm::vec4(local[i], 0.f, 1.f));
  return corners;
}

void RectTransform::Relayout() {
  Apply(anchoredPosition());
}

void RectTransform::OnParentChanged() {
  const glm::vec2 local(localPosition());
  // If the position is still the one last written, the old reference recovers the anchored
  // position, which Apply then carries over to the new parent. The other branch subtracts the new
  // reference, which Apply adds back, leaving the local position as it is.
  if (local == writtenPosition_) {
    Apply(local - anchorReference_);
  } else {
    // The move placed the object itself (world position kept, or a pose): that place stands.
    Apply(local - ComputeLayout().anchorReference);
  }
}

RectTransform::Layout RectTransform::ComputeLayout() const {
  Rect parentRect;
  if (const auto* parentRectTransform = dynamic_cast<const RectTransform*>(parent())) {
    parentRect = parentRectTransform->rect();
  }
  // For a parent running from -100 to 100, anchors 0 and 1, size delta -20 and pivot 0.5, the box
  // is -100 to 100, the size 180 and the reference 0. Without a parent rect the box is a point at
  // the origin, so the size is just sizeDelta_.
  const glm::vec2 boxMin = parentRect.min + parentRect.size * anchorMin_;
  const glm::vec2 boxMax = parentRect.min + parentRect.size * anchorMax_;
  return {boxMax - boxMin + sizeDelta_, boxMin + (boxMax - boxMin) * pivot_};
}

void RectTransform::Apply(glm::vec2 anchored) {
  const Layout layout = ComputeLayout();
  // Taken before size_ is replaced, since rect() is built from pivot_ and size_. A change of
  // position alone leaves it equal, and the children are then not laid out again.
  const Rect before = rect();
  size_ = layout.size;
  anchorReference_ = layout.anchorReference;
  writtenPosition_ = anchorReference_ + anchored;
  SetLocalPosition({writtenPosition_, localPosition().z});

  const Rect after = rect();
  if (after == before) return;
  NoteMove();
  if (after.size != before.size) NotifyResized();
  // Children are laid out against this rect, so any change of it moves them too.
  RelayoutChildren();
}

void RectTransform::RelayoutChildren() {
  const auto& children = sceneObject().children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (auto* child = dynamic_cast<RectTransform*>(&children[i]->transform())) child->Relayout();
  }
}

void RectTransform::NotifyResized() {
  // By index over the components there were: a behaviour may add components while it handles
  // the notice (they come after these) or even remove the object (then the rest hear nothing).
  const Ref<SceneObject> self(&sceneObject());
  const auto& components = sceneObject().components();
  const std::size_t count = components.size();
  // `self` is tested before the size is read again, as the component list goes with the object;
  // the second bound covers a handler that removes components.
  for (std::size_t i = 0; i < count && self && i < components.size(); ++i) {
    Component& component = *components[i];
    if (component.Type().IsA(Behaviour::StaticType())) {
      Lifecycle::RunRectResized(static_cast<Behaviour&>(component));
    }
  }
}

}  // namespace engine
