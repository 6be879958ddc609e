#pragma once

#include "engine/core/engine.h"
#include "game/daily/daily_challenge.h"

// Answers the day each press of the Daily control plays, when the program wants a say in it:
// its replay recorder notes the day of every press, and a replay answers the day it recorded.
// The program adds one as a system of its engine; with none, a press plays DailyDayNow().
class DailyCalendar : public engine::EngineSystem {
 public:
  // The day the press being handled plays.
  virtual DailyDate DayOfPress() = 0;
  void OnStage(engine::FrameStage) override {}

  // The running engine's calendar; none when the program added none.
  static DailyCalendar* Current() { return engine::Engine::Get().GetSystem<DailyCalendar>(); }
};
