#include "game/camera/camera_assistant.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/same_bits.h"
#include "engine/data/field_table.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_runner.h"
#include "game/camera/share_of_turn.h"
#include "game/turn/running_game.h"

namespace {

constexpr float kPixelsPerUnit = 100.f;  // horizontalResolution pixels span this many per unit
// The shuffle shake: one loop's seconds, its vibrato and randomness, and the seconds of the turn
// back to rest.
constexpr float kShakeLoopSeconds = 1.f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.f;
constexpr float kReturnSeconds = 0.5f;
// Halvings when the camera's turn is scaled down to keep the table on screen: 1/1024 of the turn.
constexpr int kKeepInViewSteps = 10;
// The halvings asked of TrialBound first. The later ones come within a pixel of the edge that
// limits the turn, nearer than the bound tells (in the game's scene, the eighth halving is told
// about one time in six): they are projected exactly at once.
constexpr int kToldSteps = 7;

}  // namespace

ENGINE_DEFINE_TYPE(CameraAssistant, Behaviour) {
  fields.Field("cam", &CameraAssistant::cam)
      .Field("horizontalResolution", &CameraAssistant::horizontalResolution)
      .Field("widestAspect", &CameraAssistant::widestAspect)
      .Field("keptInView", &CameraAssistant::keptInView)
      .Field("keptMin", &CameraAssistant::keptMin)
      .Field("keptMax", &CameraAssistant::keptMax);
}

void CameraAssistant::OnCreate() {
  // Local angles, because the return tween turns the local rotation.
  if (cam) rotation = cam->transform().localEulerAngles();
  FitWidth();
}

void CameraAssistant::OnFrame() {
  const engine::Screen& screen = engine::Engine::Get().screen();
  if (screen.width != fittedWidth_ || screen.height != fittedHeight_) FitWidth();
}

void CameraAssistant::FitWidth() {
  const engine::Screen& screen = engine::Engine::Get().screen();
  if (!cam || screen.width <= 0 || screen.height <= 0) return;
  fittedWidth_ = screen.width;
  fittedHeight_ = screen.height;
  float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
  if (widestAspect > 0.f) aspect = std::min(aspect, widestAspect);
  // The orthographic size is half the view's height.
  cam->orthographicSize = horizontalResolution / aspect / (2.f * kPixelsPerUnit);
}

bool CameraAssistant::SameBox(const glm::mat4& toWorld) const {
  return lastCheck_ && lastCheck_->toWorld == toWorld && lastCheck_->min == keptMin &&
         lastCheck_->max == keptMax;
}

bool CameraAssistant::KeptBoxOnScreen(const engine::CameraProjection& projection) const {
  const glm::mat4 toWorld = keptInView->localToWorldMatrix();
  const bool sameBox = SameBox(toWorld);
  // A camera at rest over a table at rest (most frames): the last answer stands.
  if (sameBox && lastCheck_->projection == projection) return lastCheck_->onScreen;
  if (!sameBox) {
    lastCheck_.emplace(BoxCheck{projection, toWorld, keptMin, keptMax, {}, {}, 0, false});
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 local(corner & 1 ? keptMax.x : keptMin.x, corner & 2 ? keptMax.y : keptMin.y,
                            corner & 4 ? keptMax.z : keptMin.z);
      const glm::vec3 world(toWorld * glm::vec4(local, 1.f));
      // A corner with the very bits of an earlier one lands on the same pixel: checked once.
      glm::vec3* const known = lastCheck_->corners;
      const std::size_t count = lastCheck_->cornerCount;
      const bool seen = std::any_of(known, known + count, [&](const glm::vec3& other) {
        return engine::SameBits(other, world);
      });
      if (!seen) known[lastCheck_->cornerCount++] = world;
    }
    std::copy(lastCheck_->corners, lastCheck_->corners + lastCheck_->cornerCount, lastCheck_->made);
  }
  lastCheck_->projection = projection;
  lastCheck_->onScreen = CornersOnScreen(projection);
  return lastCheck_->onScreen;
}

bool CameraAssistant::CornersOnScreen(const engine::CameraProjection& projection) const {
  const engine::Screen& screen = engine::Engine::Get().screen();
  const glm::vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
  glm::vec3* corners = lastCheck_->corners;
  const std::size_t count = lastCheck_->cornerCount;
  const std::size_t off = projection.FirstOffScreen(corners, count, size);
  if (off == count) return true;
  // The corner seen off screen is likely off again: tried first, it alone answers most misses.
  std::swap(corners[0], corners[off]);
  return false;
}

void CameraAssistant::OnLateFrame() {
  if (!cam || !keptInView) return;
  // A camera at rest over a table at rest (most frames), told without making the projection.
  if (lastCheck_ && lastCheck_->onScreen && lastCheck_->projection.Shows(*cam) &&
      SameBox(keptInView->localToWorldMatrix())) {
    return;
  }
  const engine::CameraProjection projection(*cam);
  if (KeptBoxOnScreen(projection)) return;
  engine::Transform& self = transform();
  const glm::quat rest = Rest();
  const glm::quat turn = glm::inverse(rest) * self.localRotation();
  const ShareOfTurn shares(turn);
  // A camera on this object, with the box not under it, is tried at each share without being
  // turned: its world rotation is worked out as its transform would (the parent's rotation times
  // the normalised local one), and the box's corners stay where the first check put them.
  const bool camHere = &cam->transform() == &self && !keptInView->IsChildOf(self);
  const engine::Transform* above = self.parent();
  const glm::quat aboveRotation = above ? above->rotation() : glm::quat(1.f, 0.f, 0.f, 0.f);
  const engine::Screen& screen = engine::Engine::Get().screen();
  const glm::vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
  if (camHere) {
    trials_.Prepare(projection, aboveRotation, rest, shares, lastCheck_->made,
                    lastCheck_->cornerCount, size);
  }
  const auto onScreenAt = [&](float share, int step) {
    if (!camHere) {
      self.SetLocalRotation(rest * shares.At(share));
      return KeptBoxOnScreen(engine::CameraProjection(*cam));
    }
    // Most shares of the first halvings are told without turning the camera; the rest are
    // projected exactly. The box stands still while only the camera turns: the first check's
    // corners hold. The last check stays the one of the camera as it stood, which is as true
    // as any.
    const bool asked = step < kToldSteps && trials_.bounded();
    if (asked) {
      if (const std::optional<bool> told = trials_.OnScreenAt(share)) return *told;
    }
    const glm::quat normalised = glm::normalize(rest * shares.At(share));
    const engine::CameraProjection turned =
        projection.TurnedTo(above ? aboveRotation * normalised : normalised);
    if (!asked) return CornersOnScreen(turned);
    // Only the corners the bound left open can be off screen.
    glm::vec3 near[TrialBound::kMostPoints];
    std::size_t count = 0;
    for (const std::size_t corner : trials_.open())
      near[count++] = lastCheck_->made[corner];
    return turned.FirstOffScreen(near, count, size) == count;
  };
  // The largest share of the turn that keeps the box on screen, by halving.
  float kept = 0.f;
  float lost = 1.f;
  for (int step = 0; step < kKeepInViewSteps; ++step) {
    const float share = (kept + lost) * 0.5f;
    (onScreenAt(share, step) ? kept : lost) = share;
  }
  self.SetLocalRotation(rest * shares.At(kept));
}

glm::quat CameraAssistant::Rest() {
  if (!restKept_ || restDegrees_ != rotation) {
    restDegrees_ = rotation;
    rest_ = engine::QuaternionFromEuler(rotation);
    restKept_ = true;
  }
  return rest_;
}

engine::Routine CameraAssistant::Shake(int strength) {
  if (strength <= 0) co_return;
  const auto degrees = static_cast<float>(strength);
  engine::ShakeRotation(transform(), kShakeLoopSeconds, glm::vec3(degrees), kShakeVibrato,
                        kShakeRandomness, false)
      .SetLoops(-1);
  while (running_game::IsShuffling()) {
    co_await engine::NextFrame{};
  }
  engine::Tweens().Kill(transform());
  engine::RotateTo(transform(), rotation, kReturnSeconds);
}
