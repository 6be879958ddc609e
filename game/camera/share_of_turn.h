#pragma once

#include <glm/gtc/quaternion.hpp>

// Shares of one turn from no turn at all, as glm::slerp(none, turn, share) gives them, with the
// arc cosine and the sine of the whole angle worked out once for all the shares.
class ShareOfTurn {
 public:
  explicit ShareOfTurn(const glm::quat& turn);

  // The turn scaled by `share`, 0 (none) to 1 (the whole turn).
  glm::quat At(float share) const;

  // What At is made of: At(s) is (sin((1 - s) angle) none + sin(s angle) to) / sin(angle), or,
  // for a turn too small for that (linear), none mixed with `to` by s.
  const glm::quat& to() const { return to_; }  // the turn, or its negation: the shorter way
  float angle() const { return angle_; }       // radians, 0 to pi / 2; 0 when linear
  bool linear() const { return linear_; }

 private:
  static inline const glm::quat kNone{1.f, 0.f, 0.f, 0.f};
  glm::quat to_;
  bool linear_ = false;
  float angle_ = 0.f;
  float sinAngle_ = 0.f;
};
