#pragma once

namespace engine {

// Paces frames to a target rate from a clock's readings (seconds). Frames are scheduled one
// period apart, so a frame that ends early waits and the rate holds on average even though a
// wait is rounded down to whole milliseconds; a slightly late frame does not wait (the next ones
// catch up), and one late by more than a period starts the schedule afresh from now rather than
// rushing to catch up. The first frame never waits.
class FramePacer {
 public:
  // `framesPerSecond` of zero or less means 60.
  static double PeriodFor(int framesPerSecond);

  // Called when a frame's work is done at `now`; answers the whole milliseconds to wait.
  unsigned WaitMilliseconds(double now, int framesPerSecond);

 private:
  double nextDeadline_ = -1.0;
};

}  // namespace engine
