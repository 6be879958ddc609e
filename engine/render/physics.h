#pragma once

#include <limits>

#include "engine/render/collider.h"
#include "engine/render/ray.h"

namespace engine {

// Ray casts against every active, enabled collider in the running scenes.
class Physics {
 public:
  // The nearest hit within `maxDistance` world units; false (and `hit` untouched) on a miss.
  // Ties go to the collider found first in scene order.
  static bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit);
  static bool Raycast(const Ray& ray, RaycastHit& hit) {
    return Raycast(ray, std::numeric_limits<float>::infinity(), hit);
  }
};

}  // namespace engine
