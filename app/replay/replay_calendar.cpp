/*
 * Settles which day a press counts for, first from the replay being played, then from the clock,
 * and notes it with the recorder if there is one.
 */
#include "app/replay/replay_calendar.h"

#include <memory>

DailyDate ReplayCalendar::DayOfPress() {
  std::optional<DailyDate> day;
  if (player_) {
    if (const auto recorded = player_->TakeDayOfPress()) day = DailyDate::Parse(*recorded);
  }
  // Also reached when the recorded text does not parse.
  if (!day) day = now_();
  if (recorder_) recorder_->NoteDay(day->Text());
  return *day;
}

ReplayCalendar& InstallReplayCalendar(engine::Engine& engine, ReplayRecorder* recorder,
                                      ReplayPlayer* player, std::function<DailyDate()> now) {
  return engine.AddSystem(std::make_unique<ReplayCalendar>(recorder, player, std::move(now)),
                          engine::FrameStage::EndOfFrame);
}
