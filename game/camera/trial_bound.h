#pragma once

#include <cstddef>
#include <optional>
#include <span>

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

  // Readies the bound for one frame's trials. `points` (world) are read here, not kept; `size`
  // is the screen the answers are for, in pixels, edges inside. What depends only on the
  // camera's place and screen, `above`, `rest` and the points is kept from the last call with
  // the same bits of them: a shaken camera's frames differ only in `shares`.
  void Prepare(const engine::CameraProjection& projection, const glm::quat& above,
               const glm::quat& rest, const ShareOfTurn& shares, const glm::vec3* points,
               std::size_t count, glm::vec2 size);

  // Whether every point's ToScreen lies in 0..size through the camera turned by `share` (0 to
  // 1), when that is certain without it; none when a point lies too near an edge, and for every
  // share when nothing could be bounded: a perspective or flat lens, more than kMostPoints
  // points, a rotation not of about unit length, values not finite. The point last seen off
  // screen is tried first.
  std::optional<bool> OnScreenAt(float share);
  // Whether the last Prepare could bound its points at all; when not, every answer is none.
  bool bounded() const { return bounded_; }
  // After an answer of none from a bound that is bounded(): the points (indices into those
  // readied) too near an edge to tell. Every other point is on screen.
  std::span<const std::size_t> open() const { return {open_, openCount_}; }

 private:
  // A point's screen x (or y) at share s is (c0^2 a + c0 c1 b + c1^2 c) / n2 + d, with c0, c1
  // the share's weights and n2 the squared length they give the unnormalised rotation.
  struct Axis {
    double a, b, c, d;
    double slack;  // pixels
  };
  struct Point {
    glm::dvec3 offset;  // from the camera, world
    Axis x, y;
  };
  // What the kept parts are made of.
  struct Base {
    glm::quat above, rest;
    glm::vec3 eye;
    glm::vec2 pixels, screen, size;
    glm::vec3 points[kMostPoints];
    std::size_t count;
  };
  static bool Same(const Base& a, const Base& b);
  // The parts that depend on the base alone; false when nothing can be bounded.
  bool MakeBase();

  Base base_{};
  bool baseKept_ = false;
  bool baseBounded_ = false;
  glm::dquat aboveRest_{1., 0., 0., 0.};  // above * rest
  bool bounded_ = false;
  bool linear_ = false;
  double angle_ = 0.;
  bool longSeries_ = false;  // the angle needs the sine's longer series
  // The squared length of rest * (c0 + c1 to) is restNorm2_ (c0^2 + 2 c0 c1 toW_ + c1^2 toNorm2_).
  double restNorm2_ = 0.;
  double toW_ = 0.;
  double toNorm2_ = 0.;
  glm::dvec2 size_{0.};
  Point points_[kMostPoints];
  std::size_t count_ = 0;
  std::size_t lastOff_ = 0;
  std::size_t open_[kMostPoints] = {};
  std::size_t openCount_ = 0;
};
