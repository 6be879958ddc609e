/*
 * Scrolls a content rect within a view by dragging, inertia, springs and clamping. Positions are
 * compared in the space of the content's parent, because that is where the content's local
 * position is expressed. The pointer handlers keep the drag state and move the content while it is
 * held; OnLateFrame measures the velocity during a drag and, once it ends, uses it to carry the
 * content on. Both rely on OffsetToBounds for the move that would bring the content back within
 * its limits.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include <glm/mat4x4.hpp>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/data/field_table.h"

namespace engine {

ENGINE_DEFINE_TYPE(ScrollRect, Behaviour) {
  fields.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate);
}

namespace {

// Below this speed (units a second) inertia and springs count as stopped.
constexpr float kRestSpeed = 1.f;

// Shown overshoot for a pulled overshoot: grows ever slower and never reaches the view's size.
float Resist(float overshoot, float viewSize) {
  // An empty view would mean dividing by zero. A pull of 100 units past the edge of a 200-unit
  // view shows about 43.
  if (viewSize <= 0.f) return 0.f;
  const float shown = (1.f - 1.f / (std::abs(overshoot) * 0.55f / viewSize + 1.f)) * viewSize;
  return overshoot < 0.f ? -shown : shown;
}

// A critically damped spring towards `target` that settles in about `smoothTime` seconds and
// does not overshoot.
float SpringTowards(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // True when the step reached or passed the target from either side; snapping there and dropping
  // the speed is what rules out an overshoot.
  if ((target > current) == (result > target)) {
    result = target;
    speed = 0.f;
  }
  return result;
}

float OffsetOnAxis(float contentMin, float contentSize, float viewMin, float viewSize,
                   float pivot) {
  // Content smaller than the view is placed by its pivot: 60 units in a view from 0 to 100 with
  // pivot 1 belong at 40. Larger content may leave no gap at either end: 200 units starting at 10
  // give -10, and starting at -120 they end at 80 and give 20.
  if (contentSize < viewSize) return viewMin + (viewSize - contentSize) * pivot - contentMin;
  if (contentMin > viewMin) return viewMin - contentMin;
  const float contentMax = contentMin + contentSize;
  const float viewMax = viewMin + viewSize;
  if (contentMax < viewMax) return viewMax - contentMax;
  return 0.f;
}

glm::mat4 ParentToWorld(const Transform& child) {
  const Transform* parent = child.parent();
  return parent ? parent->localToWorldMatrix() : glm::mat4(1.f);
}

}  // namespace

glm::vec2 ScrollRect::AxisMask() const {
  return {horizontal ? 1.f : 0.f, vertical ? 1.f : 0.f};
}

glm::vec2 ScrollRect::ScreenToScrollSpace(glm::vec2 screen) const {
  // `content` must be set here and in ViewBounds; the callers check it first.
  return glm::vec2(glm::inverse(ParentToWorld(*content)) * glm::vec4(screen, 0.f, 1.f));
}

Rect ScrollRect::ViewBounds() const {
  const RectTransform* view =
      viewport ? viewport.Get() : dynamic_cast<RectTransform*>(&transform());
  if (!view) return {};
  const glm::mat4 worldToScroll = glm::inverse(ParentToWorld(*content));
  glm::vec2 lo(INFINITY);
  glm::vec2 hi(-INFINITY);
  // All four corners are taken because the view may be turned relative to the content's parent.
  for (const glm::vec3& corner : view->GetWorldCorners()) {
    const glm::vec2 p(worldToScroll * glm::vec4(corner, 1.f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo, hi - lo};
}

Rect ScrollRect::ContentBoundsAt(glm::vec2 contentPosition) const {
  // Works for a position the content does not have yet, so a move can be tested before it is made.
  const Rect own = content->rect();
  const glm::vec2 scale(content->localScale());
  return {contentPosition + own.min * scale, own.size * scale};
}

glm::vec2 ScrollRect::OffsetToBounds(glm::vec2 contentPosition) const {
  if (movementType == MovementType::Unrestricted) return glm::vec2(0.f);
  const Rect view = ViewBounds();
  const Rect bounds = ContentBoundsAt(contentPosition);
  const glm::vec2 pivot = content->pivot();
  glm::vec2 offset(0.f);
  for (int axis = 0; axis < 2; ++axis) {
    offset[axis] = OffsetOnAxis(bounds.min[axis], bounds.size[axis], view.min[axis],
                                view.size[axis], pivot[axis]);
  }
  return offset * AxisMask();
}

void ScrollRect::MoveContentTo(glm::vec2 contentPosition) {
  content->SetLocalPosition({contentPosition, content->localPosition().z});
}

glm::vec2 ScrollRect::normalizedPosition() const {
  if (!content) return glm::vec2(0.f);
  const Rect view = ViewBounds();
  const Rect bounds = ContentBoundsAt(glm::vec2(content->localPosition()));
  glm::vec2 result(0.f);
  for (int axis = 0; axis < 2; ++axis) {
    const float room = bounds.size[axis] - view.size[axis];
    // For a view from 0 to 100 and 300 units of content starting at -50, this is 50 / 200 = 0.25.
    // It is not clamped, so overshoot gives values below 0 or above 1; an axis without room to
    // scroll reports 0.
    if (room > 0.f) result[axis] = (view.min[axis] - bounds.min[axis]) / room;
  }
  return result;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
  if (!content) return;
  const Rect view = ViewBounds();
  const glm::vec2 position(content->localPosition());
  const Rect bounds = ContentBoundsAt(position);
  glm::vec2 moved = position;
  for (int axis = 0; axis < 2; ++axis) {
    const float room = bounds.size[axis] - view.size[axis];
    if (room <= 0.f) continue;
    // The reverse of normalizedPosition: 0.25 with 200 units of room puts the content's lower edge
    // 50 below the view's. Only the difference from the present edge is added to the position, so
    // pivot and scale need no separate handling.
    const float wantedMin = view.min[axis] - std::clamp(value[axis], 0.f, 1.f) * room;
    moved[axis] += wantedMin - bounds.min[axis];
  }
  MoveContentTo(moved);
}

void ScrollRect::OnPointerDown(const PointerEvent&) {
  velocity = glm::vec2(0.f);
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
  if (!content) return;
  velocity = glm::vec2(0.f);
  dragging_ = true;
  pointerStart_ = ScreenToScrollSpace(event.position);
  contentStart_ = glm::vec2(content->localPosition());
}

void ScrollRect::OnDrag(const PointerEvent& event) {
  if (!dragging_ || !content) return;
  // Measured from the start of the drag rather than added up frame by frame, so clamping or
  // resistance in one frame does not build up in the next.
  const glm::vec2 pulled = (ScreenToScrollSpace(event.position) - pointerStart_) * AxisMask();
  glm::vec2 position = contentStart_ + pulled;
  const glm::vec2 offset = OffsetToBounds(position);
  if (movementType == MovementType::Clamped) {
    position += offset;
  } else if (movementType == MovementType::Elastic) {
    const Rect view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
      if (offset[axis] != 0.f) {
        // -offset is how far past the bound the pull goes; show only a resisted part of it.
        position[axis] += offset[axis] + Resist(-offset[axis], view.size[axis]);
      }
    }
  }
  MoveContentTo(position);
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
  // The velocity is left alone, so that OnLateFrame can carry on the movement.
  dragging_ = false;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity = glm::vec2(0.f);
  // Without this, the first frame after enabling again would compare with a stale position and
  // report a change.
  hasPrevious_ = false;
}

void ScrollRect::OnLateFrame() {
  if (!content) return;
  // Unscaled time keeps the scrolling independent of the game's time scale.
  const float dt = Engine::Get().time().unscaledDeltaTime();
  glm::vec2 position(content->localPosition());
  if (dt > 0.f && !dragging_) {
    const glm::vec2 offset = OffsetToBounds(position);
    for (int axis = 0; axis < 2; ++axis) {
      // Out of bounds, the spring takes the place of inertia on that axis. It works on the same
      // velocity, so a fling runs into it without a jump in speed.
      if (movementType == MovementType::Elastic && offset[axis] != 0.f) {
        position[axis] = SpringTowards(position[axis], position[axis] + offset[axis],
                                       velocity[axis], elasticity, dt);
      } else if (inertia) {
        // decelerationRate is the share of speed left after one second, whatever the frame rate:
        // at 0.25, half is left after 0.5 seconds.
        velocity[axis] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity[axis]) < kRestSpeed) velocity[axis] = 0.f;
        position[axis] += velocity[axis] * dt;
      } else {
        velocity[axis] = 0.f;
      }
    }
    velocity *= AxisMask();
    if (movementType == MovementType::Clamped) {
      // Checked after the step, so the correction lands in the same frame; stopping the velocity
      // keeps it from pushing on against the edge.
      const glm::vec2 clamp = OffsetToBounds(position);
      for (int axis = 0; axis < 2; ++axis) {
        if (clamp[axis] != 0.f) velocity[axis] = 0.f;
      }
      position += clamp;
    }
    MoveContentTo(position);
  } else if (dt > 0.f && dragging_ && hasPrevious_ && inertia) {
    // Smoothed over a few frames so one uneven frame does not decide the fling.
    const glm::vec2 frameVelocity = (position - previousPosition_) / dt;
    // A frame of 0.02 seconds moves the velocity 20% of the way to the new reading; from 0.1
    // seconds on, the reading replaces it.
    velocity += (frameVelocity - velocity) * std::min(1.f, dt * 10.f);
  }
  // Comparing with the last frame catches moves from any source, including SetNormalizedPosition.
  // `position` was read before the handlers run, so content moved by one of them is reported in
  // the next frame.
  if (hasPrevious_ && position != previousPosition_) onValueChanged.Invoke(normalizedPosition());
  previousPosition_ = position;
  hasPrevious_ = true;
}

}  // namespace engine
