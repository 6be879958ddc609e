/*
 * Interpolates from no rotation to a given turn; the constructor settles direction, angle and
 * formula once, and At only reads them.
 */
#include "game/camera/share_of_turn.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

ShareOfTurn::ShareOfTurn(const glm::quat& turn) : to_(turn) {
  float cosTheta = glm::dot(kNone, turn);
  if (cosTheta < 0.f) {
    to_ = -turn;
    cosTheta = -cosTheta;
  }
  // Near no turn the sine nears zero, and At would divide by it.
  linear_ = cosTheta > 1.f - glm::epsilon<float>();
  if (!linear_) {
    angle_ = std::acos(cosTheta);
    sinAngle_ = std::sin(angle_);
  }
}

glm::quat ShareOfTurn::At(float share) const {
  if (linear_) {
    return glm::quat(glm::mix(kNone.w, to_.w, share), glm::mix(kNone.x, to_.x, share),
                     glm::mix(kNone.y, to_.y, share), glm::mix(kNone.z, to_.z, share));
  }
  return (std::sin((1.f - share) * angle_) * kNone + std::sin(share * angle_) * to_) / sinAngle_;
}
