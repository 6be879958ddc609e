#include "game/camera/camera_assistant.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/data/field_table.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_runner.h"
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

// Shares of one turn from no turn at all, as glm::slerp(none, turn, share) gives them, with the
// arc cosine and the sine of the whole angle worked out once for all the shares.
class ShareOfTurn {
 public:
  explicit ShareOfTurn(const glm::quat& turn) : to_(turn) {
    float cosTheta = glm::dot(kNone, turn);
    if (cosTheta < 0.f) {
      to_ = -turn;
      cosTheta = -cosTheta;
    }
    linear_ = cosTheta > 1.f - glm::epsilon<float>();
    if (!linear_) {
      angle_ = std::acos(cosTheta);
      sinAngle_ = std::sin(angle_);
    }
  }

  glm::quat At(float share) const {
    if (linear_) {
      return glm::quat(glm::mix(kNone.w, to_.w, share), glm::mix(kNone.x, to_.x, share),
                       glm::mix(kNone.y, to_.y, share), glm::mix(kNone.z, to_.z, share));
    }
    return (std::sin((1.f - share) * angle_) * kNone + std::sin(share * angle_) * to_) / sinAngle_;
  }

 private:
  static inline const glm::quat kNone{1.f, 0.f, 0.f, 0.f};
  glm::quat to_;
  bool linear_ = false;
  float angle_ = 0.f;
  float sinAngle_ = 0.f;
};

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

bool CameraAssistant::KeptBoxOnScreen(const engine::CameraProjection& projection) const {
  const glm::mat4 toWorld = keptInView->localToWorldMatrix();
  const bool sameBox = lastCheck_ && lastCheck_->toWorld == toWorld && lastCheck_->min == keptMin &&
                       lastCheck_->max == keptMax;
  // A camera at rest over a table at rest (most frames): the last answer stands.
  if (sameBox && lastCheck_->projection == projection) return lastCheck_->onScreen;
  if (!sameBox) {
    lastCheck_.emplace(BoxCheck{projection, toWorld, keptMin, keptMax, {}, false});
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 local(corner & 1 ? keptMax.x : keptMin.x, corner & 2 ? keptMax.y : keptMin.y,
                            corner & 4 ? keptMax.z : keptMin.z);
      lastCheck_->corners[corner] = glm::vec3(toWorld * glm::vec4(local, 1.f));
    }
  }
  lastCheck_->projection = projection;
  lastCheck_->onScreen = CornersOnScreen(projection);
  return lastCheck_->onScreen;
}

bool CameraAssistant::CornersOnScreen(const engine::CameraProjection& projection) const {
  const engine::Screen& screen = engine::Engine::Get().screen();
  const glm::vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
  glm::vec3* corners = lastCheck_->corners;
  const std::size_t off = projection.FirstOffScreen(corners, 8, size);
  if (off == 8) return true;
  // The corner seen off screen is likely off again: tried first, it alone answers most misses.
  std::swap(corners[0], corners[off]);
  return false;
}

void CameraAssistant::OnLateFrame() {
  if (!cam || !keptInView) return;
  const engine::CameraProjection projection(*cam);
  if (KeptBoxOnScreen(projection)) return;
  engine::Transform& self = transform();
  const glm::quat rest = engine::QuaternionFromEuler(rotation);
  const glm::quat turn = glm::inverse(rest) * self.localRotation();
  const ShareOfTurn shares(turn);
  // A camera on this object, with the box not under it, is tried at each share without being
  // turned: its world rotation is worked out as its transform would (the parent's rotation times
  // the normalised local one), and the box's corners stay where the first check put them.
  const bool camHere = &cam->transform() == &self && !keptInView->IsChildOf(self);
  const engine::Transform* above = self.parent();
  const glm::quat aboveRotation = above ? above->rotation() : glm::quat(1.f, 0.f, 0.f, 0.f);
  const auto onScreenAt = [&](float share) {
    const glm::quat local = rest * shares.At(share);
    if (!camHere) {
      self.SetLocalRotation(local);
      return KeptBoxOnScreen(engine::CameraProjection(*cam));
    }
    // The box stands still while only the camera turns: the first check's corners hold. The
    // last check stays the one of the camera as it stood, which is as true as any.
    const glm::quat normalised = glm::normalize(local);
    return CornersOnScreen(projection.TurnedTo(above ? aboveRotation * normalised : normalised));
  };
  // The largest share of the turn that keeps the box on screen, by halving.
  float kept = 0.f;
  float lost = 1.f;
  for (int step = 0; step < kKeepInViewSteps; ++step) {
    const float share = (kept + lost) * 0.5f;
    (onScreenAt(share) ? kept : lost) = share;
  }
  self.SetLocalRotation(rest * shares.At(kept));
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
