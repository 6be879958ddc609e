#include "game/camera/camera_assistant.h"

#include <algorithm>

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

}  // namespace

ENGINE_DEFINE_TYPE(CameraAssistant, Behaviour) {
  fields.Field("cam", &CameraAssistant::cam)
      .Field("horizontalResolution", &CameraAssistant::horizontalResolution)
      .Field("widestAspect", &CameraAssistant::widestAspect);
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
