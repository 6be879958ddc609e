#pragma once

#include <cstddef>
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/render/ray.h"

namespace engine {

// A view of the world. The camera looks along its local +z (forward) with its local y up; its
// position and rotation (not its scale) place the view, so shaking the camera's transform moves
// everything it shows, ray casts included. The aspect ratio is the engine screen's width over
// height (720 x 1280 when no engine runs).
//
// Coordinates: viewport points are 0..1 from the bottom-left corner of the screen; screen points
// are pixels from the bottom-left corner (as input positions); in both, z is the distance in
// world units in front of the camera along its forward.
class Camera : public Behaviour {
  ENGINE_TYPE(Camera)

 public:
  bool orthographic = true;
  float orthographicSize = 5.f;  // half the view height in world units
  float fieldOfView = 60.f;      // full vertical angle in degrees, when not orthographic
  float nearClipPlane = 0.3f;    // world units in front of the camera
  float farClipPlane = 1000.f;
  Color backgroundColor = Color::FromBytes(25, 28, 36);
  // Order among cameras, lowest first; the world is drawn through the main camera only.
  float depth = 0.f;

  // The first active, enabled camera on an object tagged "MainCamera"; none when there is none.
  static Camera* main();

  float aspect() const;
  glm::vec2 screenSize() const;  // pixels

  glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
  glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  // The ray from the near plane through a screen pixel (origin bottom-left): along the
  // camera's forward when orthographic, away from the camera's position otherwise.
  Ray ScreenPointToRay(glm::vec2 screen) const;
  Ray ViewportPointToRay(glm::vec2 viewport) const;

  glm::vec3 forward() const;

 private:
  // Half the view's width and height at `distance` in front of the camera.
  glm::vec2 HalfExtentAt(float distance) const;
};

// The camera's conversion of world points to viewport and screen points, with the camera's
// pose, lens and the screen size read once: the camera's own conversions make one per call, and
// a frame that projects many points makes one for all of them. It does not follow later
// changes of the camera.
class CameraProjection {
 public:
  explicit CameraProjection(const Camera& camera);
  // This projection with the camera turned to `rotation` (world), as the camera would project
  // once its transform had that world rotation.
  CameraProjection TurnedTo(glm::quat rotation) const;
  glm::vec3 ToViewport(glm::vec3 world) const;
  glm::vec3 ToScreen(glm::vec3 world) const;
  // ToScreen of each of `count` points, with the same numbers, worked out side by side (for
  // callers that project many points at once).
  void ToScreen(const glm::vec3* world, glm::vec3* screen, std::size_t count) const;
  // The first of `count` points whose ToScreen lies outside 0..size.x by 0..size.y (edges
  // inside), or `count` when none does: the answer ToScreen gives point by point. Through an
  // orthographic lens, points clear of the edges are told by a cheaper product with the turn's
  // matrix, and only those near an edge are projected as ToScreen does.
  std::size_t FirstOffScreen(const glm::vec3* world, std::size_t count, glm::vec2 size) const;
  // Equal projections (same pose, lens and screen) place every point alike.
  bool operator==(const CameraProjection&) const = default;
  // Whether a projection made now from `camera` would be this one to the bit (the same bits of
  // pose, lens and screen), told without making it.
  bool Shows(const Camera& camera) const;

  glm::vec3 position() const { return position_; }  // the camera's, world
  glm::vec2 screen() const { return screen_; }      // pixels
  // Through an orthographic lens that is not flat: the pixels a world unit spans on screen,
  // so that ToScreen's x is near the turned offset's x times this plus half the screen's width
  // (y alike). None otherwise.
  std::optional<glm::vec2> pixelsPerUnit() const;
  // How far ToScreen's x (or y) may lie from that exact product, at most: kTurnError of the sum
  // of the offset's magnitudes times the pixels per unit (the turn's rounding), plus
  // kScaleError of |x| plus the screen's width (the scaling's). The float matrix product with
  // the turn, scaled by pixelsPerUnit, lies within the same.
  static constexpr float kTurnError = 0x1p-16f;
  static constexpr float kScaleError = 0x1p-18f;

 private:
  static glm::mat3 TurnOf(const glm::quat& q);

  glm::quat toCamera_;  // world to the camera's axes
  glm::mat3 turn_;      // the map toCamera_ applies to a vector, as a matrix
  glm::vec3 position_;
  bool orthographic_;
  float lens_;        // the camera's orthographicSize or fieldOfView, as read
  float halfHeight_;  // orthographic: half the view height; otherwise tan of half the angle
  float aspect_;
  glm::vec2 screen_;
  // Orthographic: the pixels a world unit spans on screen, and whether they are of use
  // (finite, the lens not flat) to FirstOffScreen.
  glm::vec2 perUnit_;
  bool quick_;
};

}  // namespace engine
