/*
 * Shifts an element's rect down by the measured notch height. Each call subtracts from the current
 * position, so repeated calls add up.
 */
#include "presentation/ui/notch_screen_position.h"

#include "engine/data/field_table.h"
#include "engine/ui/rect_transform.h"
#include "presentation/ui/ui_manager.h"

ENGINE_DEFINE_TYPE(NotchScreenPosition, engine::Behaviour) {}

void NotchScreenPosition::SetNotchScreenPosition() {
  auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
  if (!rect) return;
  const float notch = UIManager::Instance()->GetNotchHeight();
  rect->SetAnchoredPosition(rect->anchoredPosition() - glm::vec2(0.f, notch));
}
