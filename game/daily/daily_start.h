#pragma once

#include "engine/core/behaviour.h"
#include "game/daily/daily_challenge.h"

// The setting that fixes the day the Daily control plays ("YYYY-MM-DD"), for a whole run: the
// program sets it for --daily's day and for a replay's head. Unset or not a date: each press
// plays the UTC day it is made on, so a game left open past midnight plays the new day.
inline constexpr const char* kDailyDaySetting = "dailyDay";

// The day kDailyDaySetting fixes, else today by the UTC clock, read at the call.
DailyDate DailyDayNow();
// The day a press of the Daily control plays now: the engine's DailyCalendar's answer when it
// has one, else DailyDayNow().
DailyDate DailyChallengeDay();

// The start screen's Daily control: binds the Button on its object to
// TrickeryManager::OnClickDailyStart, once, when created, and keeps it interactable only while
// no game is in progress. Nothing without a Button.
class ButtonDailyStart : public engine::Behaviour {
  ENGINE_TYPE(ButtonDailyStart)

 protected:
  void OnCreate() override;
  void OnFrame() override;
};
