/*
 * Picks the day a daily game plays and runs the button that starts one. The day comes from the
 * first source that has it: the current DailyCalendar, the fixed setting, then the UTC clock.
 */
#include "game/daily/daily_start.h"

#include "engine/data/field_table.h"
#include "engine/ui/button.h"
#include "game/daily/daily_calendar.h"
#include "game/trickery/trickery_manager.h"
#include "services/settings_value.h"

DailyDate DailyDayNow() {
  return DailyDate::Parse(ReadSetting(kDailyDaySetting)).value_or(DailyDate::TodayUtc());
}

DailyDate DailyChallengeDay() {
  DailyCalendar* calendar = DailyCalendar::Current();
  return calendar ? calendar->DayOfPress() : DailyDayNow();
}

ENGINE_DEFINE_TYPE(ButtonDailyStart, Behaviour) {}

void ButtonDailyStart::OnCreate() {
  if (auto* button = GetComponent<engine::Button>()) {
    // The manager is looked up at each click, never cached.
    button->onClick.AddListener([] { TrickeryManager::Instance()->OnClickDailyStart(); });
  }
}

void ButtonDailyStart::OnFrame() {
  auto* button = GetComponent<engine::Button>();
  auto* manager = TrickeryManager::Instance();
  // Polled each frame, so the button follows the manager's state without being told of changes.
  if (button && manager) button->SetInteractable(manager->GameIsFresh());
}
