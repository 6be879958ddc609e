#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

// A half line in world space. The direction is kept at unit length (a zero direction stays
// zero and hits nothing), so distances along the ray are world units.
struct Ray {
  Ray() = default;
  Ray(glm::vec3 rayOrigin, glm::vec3 rayDirection)
      : origin(rayOrigin),
        direction(glm::dot(rayDirection, rayDirection) > 0.f ? glm::normalize(rayDirection)
                                                             : glm::vec3(0.f)) {}

  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

  glm::vec3 origin{0.f};
  glm::vec3 direction{0.f, 0.f, 1.f};
};

}  // namespace engine
