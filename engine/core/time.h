#pragma once

#include <chrono>
#include <memory>

namespace engine {

// Seconds since some fixed moment. Windowed runs read the steady clock; headless runs and tests
// use a manual clock that the frame loop (or the test) advances by exact amounts.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() const = 0;
};

class SteadyClock final : public Clock {
 public:
  double Now() const override;

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class ManualClock final : public Clock {
 public:
  double Now() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0.0;
};

// The frame's time. Game time is scaled by `timeScale`; unscaled and real time are not.
// Deltas are capped at `maximumDeltaTime` so a stall does not jump the game far ahead.
class Time {
 public:
  explicit Time(std::shared_ptr<Clock> clock);

  double time() const { return time_; }                  // game seconds since start
  double unscaledTime() const { return unscaledTime_; }  // seconds since start, unscaled
  double realTimeSinceStart() const;                     // read from the clock, live
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  int frameCount() const { return frameCount_; }

  float timeScale = 1.f;
  float fixedDeltaTime = 0.02f;  // seconds per fixed step
  float maximumDeltaTime = 1.f / 3.f;

  Clock& clock() const { return *clock_; }

  // Called once at the start of each frame; answers how many fixed steps are due.
  int BeginFrame();

 private:
  std::shared_ptr<Clock> clock_;
  double startReal_ = 0.0;
  double lastReal_ = 0.0;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double fixedTime_ = 0.0;
  float deltaTime_ = 0.f;
  float unscaledDeltaTime_ = 0.f;
  int frameCount_ = 0;
};

}  // namespace engine
