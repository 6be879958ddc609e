/*
 * Turns clock readings into per-frame deltas, running totals and a count of due fixed steps,
 * taking the reading at construction as the zero point.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace engine {

double SteadyClock::Now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

Time::Time(std::shared_ptr<Clock> clock) : clock_(std::move(clock)) {
  startReal_ = clock_->Now();
  lastReal_ = startReal_;
}

double Time::realTimeSinceStart() const {
  return clock_->Now() - startReal_;
}

int Time::BeginFrame() {
  const double now = clock_->Now();
  const double elapsed = std::clamp(now - lastReal_, 0.0, static_cast<double>(maximumDeltaTime));
  lastReal_ = now;
  ++frameCount_;
  unscaledDeltaTime_ = static_cast<float>(elapsed);
  deltaTime_ = static_cast<float>(elapsed * timeScale);
  unscaledTime_ += elapsed;
  time_ += elapsed * timeScale;

  // With a step of 0.02, a first frame of 0.05 s gives 2 steps; the 0.01 left over counts towards
  // the next frame.
  int steps = 0;
  // A small tolerance keeps 1/60 s frames from skipping a 1/60 s step to rounding.
  while (fixedTime_ + fixedDeltaTime <= time_ + 1e-9) {
    fixedTime_ += fixedDeltaTime;
    ++steps;
  }
  return steps;
}

}  // namespace engine
