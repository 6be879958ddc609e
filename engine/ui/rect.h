#pragma once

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
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
