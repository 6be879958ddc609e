/*
 * Moves one edge of a panel's rect by the notch height the UI manager measures. The shift is taken
 * from the current offset, so a second call would move the edge again.
 */
#include "presentation/ui/notch_screen_panel.h"

#include "engine/data/field_table.h"
#include "presentation/ui/ui_manager.h"

ENGINE_DEFINE_TYPE(NotchScreenPanel, engine::Behaviour) {
  fields.Field("supportNotchType", &NotchScreenPanel::supportNotchType);
}

void NotchScreenPanel::OnCreate() {
  RT = dynamic_cast<engine::RectTransform*>(&transform());
  SetNotchScreenPanel();
}

void NotchScreenPanel::SetNotchScreenPanel() {
  if (!RT) return;
  const float notch = UIManager::Instance()->GetNotchHeight();
  switch (supportNotchType) {
    case SupportNotchType::ReduceTop:
      // With a notch of 80, a top offset of 0 becomes -80.
      RT->SetOffsetMax(RT->offsetMax() - glm::vec2(0.f, notch));
      break;
    case SupportNotchType::IncreaseBottom:
      RT->SetOffsetMin(RT->offsetMin() - glm::vec2(0.f, notch));
      break;
  }
}
