#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace engine {

// Tweens of a transform, added to the running engine's tween runner. Each reads its start
// when it begins (after its delay); its target is the transform. Durations are seconds.

// World position.
Tween MoveTo(Transform& transform, glm::vec3 end, float duration);
Tween LocalMoveTo(Transform& transform, glm::vec3 end, float duration);
// World position's y only; x and z stay free for other tweens or code.
Tween MoveYTo(Transform& transform, float endY, float duration);
// Along a Catmull-Rom curve (world space) from the current position through every point,
// ending on the last, sampled 10 times a segment and travelled at constant speed. The ease
// shapes progress along the curve; overshoot is held at the curve's ends.
Tween PathTo(Transform& transform, std::vector<glm::vec3> points, float duration);
Tween ScaleTo(Transform& transform, glm::vec3 end, float duration);
// Local rotation to Euler angles (degrees, the transform's convention), the shortest way.
Tween RotateTo(Transform& transform, glm::vec3 endDegrees, float duration);
// Shakes the local rotation around where it was at the start: `strength` is the largest
// offset per axis in degrees, `vibrato` the number of new offsets per second, `randomness`
// (0..180 degrees) how far each new direction may stray from the opposite of the last one.
// With `fadeOut` the offsets shrink to nothing over the duration. Every loop ends back at the
// start rotation. Linear unless given an ease; offsets come from the engine's seeded random.
Tween ShakeRotation(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10,
                    float randomness = 90.f, bool fadeOut = true);

}  // namespace engine
