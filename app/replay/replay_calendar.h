#pragma once

#include <functional>

#include "app/replay/replay_run.h"
#include "game/daily/daily_calendar.h"
#include "game/daily/daily_start.h"

// The days of the Daily control in a recorded run: a press plays the day the replay being
// played recorded for it (none recorded, or no replay: the day `now` answers, at the press), and
// the recorder, when there is one, notes the day.
class ReplayCalendar final : public DailyCalendar {
 public:
  ReplayCalendar(ReplayRecorder* recorder, ReplayPlayer* player,
                 std::function<DailyDate()> now = DailyDayNow)
      : recorder_(recorder), player_(player), now_(std::move(now)) {}

  DailyDate DayOfPress() override;

 private:
  ReplayRecorder* recorder_;
  ReplayPlayer* player_;
  std::function<DailyDate()> now_;
};

// Adds a calendar of `recorder`'s and `player`'s (either none) to `engine`.
ReplayCalendar& InstallReplayCalendar(engine::Engine& engine, ReplayRecorder* recorder,
                                      ReplayPlayer* player,
                                      std::function<DailyDate()> now = DailyDayNow);
