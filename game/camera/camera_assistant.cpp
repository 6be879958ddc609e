#include "game/camera/camera_assistant.h"

#include "engine/core/engine.h"
#include "engine/data/field_table.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_runner.h"
#include "game/trickery/trickery_manager.h"

ENGINE_DEFINE_TYPE(CameraAssistant, Behaviour) {
  fields.Field("cam", &CameraAssistant::cam)
      .Field("horizontalResolution", &CameraAssistant::horizontalResolution);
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
  const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
  cam->orthographicSize = horizontalResolution / aspect / 200.f;
}

engine::Routine CameraAssistant::Shake(int strength) {
  if (strength <= 0) co_return;
  const auto degrees = static_cast<float>(strength);
  engine::ShakeRotation(transform(), 1.f, glm::vec3(degrees), 10, 90.f, false).SetLoops(-1);
  while (TrickeryManager::Instance()->State() == TrickeryManager::state::Shuffle) {
    co_await engine::NextFrame{};
  }
  engine::Tweens().Kill(transform());
  engine::RotateTo(transform(), rotation, 0.5f);
}
