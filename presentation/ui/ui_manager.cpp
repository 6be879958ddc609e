/*
 * Converts the screen's safe area from pixels to reference units and reports orientation and
 * resolution changes to listeners.
 */
#include "presentation/ui/ui_manager.h"

#include "engine/core/engine.h"
#include "engine/data/field_table.h"

ENGINE_DEFINE_TYPE(UIManager, engine::Behaviour) {
  fields.Field("referenceResolution", &UIManager::referenceResolution)
      .Field("CurrentOrientationLandscapeOrPortrait",
             &UIManager::CurrentOrientationLandscapeOrPortrait);
}

void UIManager::CheckOrientation() {
  // The stored orientation isn't updated while nobody listens, so a turn made meanwhile is told at
  // the first check after someone subscribes.
  if (!eventOrientation.HasListeners()) return;
  const engine::Screen& screen = engine::Engine::Get().screen();
  const ScreenOrientation now =
      screen.width > screen.height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
  if (now == CurrentOrientationLandscapeOrPortrait) return;
  // Stored before the call, so listeners that read the field see the new value.
  CurrentOrientationLandscapeOrPortrait = now;
  eventOrientation.Invoke(now);
}

void UIManager::SetResolution(glm::vec2 resolution) {
  referenceResolution = resolution;
  if (eventChangeResolution.HasListeners()) eventChangeResolution.Invoke(resolution);
}

float UIManager::GetNotchHeight() const {
  const engine::Screen& screen = engine::Engine::Get().screen();
  const float height = static_cast<float>(screen.height);
  const glm::vec4 safe = screen.safeArea;
  // `y + w` is the safe area's upper edge. At 2560 pixels high, y 100, w 2300 and a reference
  // height of 1280, 160 pixels remain above it, giving 80 units.
  return (height - (safe.w + safe.y)) * (referenceResolution.y / height);
}

float UIManager::GetSafeAreaStartY() const {
  const engine::Screen& screen = engine::Engine::Get().screen();
  return screen.safeArea.y * (referenceResolution.y / static_cast<float>(screen.height));
}
