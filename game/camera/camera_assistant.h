#pragma once

#include <cstddef>
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/camera.h"
#include "game/camera/trial_bound.h"

// Sits on the game camera's object. Keeps the orthographic view exactly
// `horizontalResolution` / 100 world units wide whatever the screen's shape, and shakes the
// camera while the cups are shuffled. With `widestAspect` set, a screen wider than that aspect
// is fitted as a column of that aspect centred on it: the table keeps the size it has in such
// a column and the sides show more of the room, so a wide window leaves the controls of a
// portrait layout clear of the table.
//
// With `keptInView` set, every late frame the camera's turn away from its rest orientation is
// scaled down, as little as needed, until the box between `keptMin` and `keptMax` (local
// points of `keptInView`, the table) lies wholly on the screen: a strong shake swings no part
// of the table out of the window.
//
// The width fit runs when the assistant is created and then on every frame whose screen size
// differs from the one last fitted (the check is made in the per-frame hook, so a resized
// window is fitted before that frame is drawn).
class CameraAssistant : public engine::Behaviour {
  ENGINE_TYPE(CameraAssistant)

 public:
  engine::Ref<engine::Camera> cam;     // the camera to fit; set in the scene
  float horizontalResolution = 720.f;  // reference width: the view is this / 100 units wide
  glm::vec3 rotation{0.f};             // rest orientation, local Euler degrees, taken when created
  float widestAspect = 0.f;            // width / height of the widest column fitted; 0: none
  engine::Ref<engine::Transform> keptInView;  // what stays on screen while the camera turns
  glm::vec3 keptMin{0.f};                     // corners of the kept box, local to keptInView
  glm::vec3 keptMax{0.f};

  engine::Camera* Cam() const { return cam.Get(); }

  // Sets `cam`'s orthographic size to horizontalResolution / (W / H) / 200 for a screen of
  // W x H pixels, W taken as at most H * widestAspect when that is set. Nothing without a
  // camera or for an empty screen.
  void FitWidth();

  // The shuffle shake: with `strength` <= 0 it ends at once without touching the camera.
  // Otherwise it shakes this object's rotation by `strength` degrees on every axis (1 s loops,
  // vibrato 10, randomness 90, no fade-out, endless) while TrickeryManager's State is Shuffle,
  // checked once a frame; then kills the transform's tweens and turns back to `rotation` over
  // 0.5 s of game time, the shortest way.
  engine::Routine Shake(int strength);

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnLateFrame() override;

 private:
  // What the last check of the box saw, and its answer.
  struct BoxCheck {
    engine::CameraProjection projection;
    glm::mat4 toWorld;  // keptInView's
    glm::vec3 min;
    glm::vec3 max;
    // The box's distinct corners in world space (a flat box has four) as made, and in the
    // order tried: the last one seen off screen first.
    glm::vec3 made[8];
    glm::vec3 corners[8];
    std::size_t cornerCount;
    bool onScreen;
  };
  // Whether the last check was of this box, placed by `toWorld`.
  bool SameBox(const glm::mat4& toWorld) const;
  // Whether the box lies wholly on screen through `projection`.
  bool KeptBoxOnScreen(const engine::CameraProjection& projection) const;
  // The same for the corners as the last check kept them, without comparing the box again.
  bool CornersOnScreen(const engine::CameraProjection& projection) const;

  // The rest orientation as a quaternion, worked out again only when `rotation` changes.
  glm::quat Rest();

  int fittedWidth_ = 0;
  int fittedHeight_ = 0;
  glm::vec3 restDegrees_{0.f};
  glm::quat rest_{1.f, 0.f, 0.f, 0.f};
  bool restKept_ = false;
  mutable std::optional<BoxCheck> lastCheck_;
  TrialBound trials_;  // the quick answers of the halving
};
