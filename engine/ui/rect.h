#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned rectangle: `min` is its lower-left corner, `size` its width and height.
// Units are those of the space it is given in (canvas units for a rect transform's rect).
struct Rect {
  glm::vec2 min{0.f};
  glm::vec2 size{0.f};

  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  // Edges count as inside.
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x &&
           point.y <= min.y + size.y;
  }
  bool Overlaps(const Rect& other) const {
    return min.x <= other.max().x && other.min.x <= max().x && min.y <= other.max().y &&
           other.min.y <= max().y;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// What the two rects share; a rect of zero size at the nearer corner when they do not meet.
inline Rect Intersection(const Rect& a, const Rect& b) {
  const glm::vec2 low = glm::max(a.min, b.min);
  const glm::vec2 high = glm::max(glm::min(a.max(), b.max()), low);
  return {low, high - low};
}

// The smallest axis-aligned rect holding the four points.
inline Rect BoundsOf(const glm::vec2 (&points)[4]) {
  glm::vec2 low = points[0];
  glm::vec2 high = points[0];
  for (const glm::vec2& point : points) {
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
  return {low, high - low};
}

}  // namespace engine
