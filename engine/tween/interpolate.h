#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/color.h"

namespace engine {

// Straight-line blends from `from` (t = 0) to `to` (t = 1); t outside [0, 1] extrapolates, as
// overshooting eases need. Rotations take the shorter way round.
inline float Interpolate(float from, float to, float t) {
  return from + (to - from) * t;
}
inline glm::vec2 Interpolate(glm::vec2 from, glm::vec2 to, float t) {
  return from + (to - from) * t;
}
inline glm::vec3 Interpolate(glm::vec3 from, glm::vec3 to, float t) {
  return from + (to - from) * t;
}
inline glm::vec4 Interpolate(glm::vec4 from, glm::vec4 to, float t) {
  return from + (to - from) * t;
}
inline Color Interpolate(const Color& from, const Color& to, float t) {
  return Lerp(from, to, t);
}
inline glm::quat Interpolate(glm::quat from, glm::quat to, float t) {
  return glm::slerp(from, to, t);
}

}  // namespace engine
