#pragma once

#include <cstddef>
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/camera.h"
#include "game/camera/share_of_turn.h"

// Tells, for most shares of a turn, whether points lie on screen through a camera turned by that
// share, at a fraction of the cost of turning it: CameraAssistant's halving asks here first and
// projects exactly only the shares left open.
//
// At share s the camera is `projection` turned (TurnedTo) to the world rotation
// above * normalize(rest * shares.At(s)), worked out in floats as CameraAssistant does. Here
// the same rotation is written as a quadratic form in sin((1 - s) a) and sin(s a) (or 1 - s and
// s for a linear share), its coefficients worked out once in doubles: a trial costs two short
// series and a few products a point. The float rotation lies within a few ulps of the exact one,
// and ToScreen within CameraProjection's stated error of the exact projection; a point farther
// from every edge than the sum of those bounds (with room to spare) is on the same side of each
// edge either way, so every answer given is ToScreen's.
class TrialBound {
 public:
  static constexpr std::size_t kMostPoints = 8;

  // `points` (world) are read here, not kept; `size` is the screen the answers are for, in
  // pixels, edges inside.
  TrialBound(const engine::CameraProjection& projection, const glm::quat& above,
             const glm::quat& rest, const ShareOfTurn& shares, const glm::vec3* points,
             std::size_t count, glm::vec2 size);

  // Whether every point's ToScreen lies in 0..size through the camera turned by `share` (0 to
  // 1), when that is certain without it; none when a point lies too near an edge, and for every
  // share when nothing could be bounded: a perspective or flat lens, more than kMostPoints
  // points, a rotation not of about unit length, values not finite.
  std::optional<bool> OnScreenAt(float share) const;

 private:
  // A point's screen x (or y) at share s is (c0^2 a + c0 c1 b + c1^2 c) / n2 + d, with c0, c1
  // the share's weights and n2 the squared length they give the unnormalised rotation.
  struct Axis {
    double a, b, c, d;
    double slack;  // pixels
  };
  struct Point {
    Axis x, y;
  };
  bool bounded_ = false;
  bool linear_ = false;
  double angle_ = 0.;
  int sineTerms_ = 1;  // of the sine's series, as many as the angle needs
  // The squared length of rest * (c0 + c1 to) is restNorm2_ (c0^2 + 2 c0 c1 toW_ + c1^2 toNorm2_).
  double restNorm2_ = 0.;
  double toW_ = 0.;
  double toNorm2_ = 0.;
  glm::dvec2 size_{0.};
  Point points_[kMostPoints];
  std::size_t count_ = 0;
};
