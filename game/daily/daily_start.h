#pragma once

#include "engine/core/behaviour.h"
#include "game/daily/daily_challenge.h"

// The setting that fixes the day the Daily control plays ("YYYY-MM-DD"). The program sets it
// once at start (the UTC day, or --daily's), so a game recorded before midnight replays the
// same day after it. Unset or not a date: today by the UTC clock.
inline constexpr const char* kDailyDaySetting = "dailyDay";

// The day the Daily control plays now.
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
