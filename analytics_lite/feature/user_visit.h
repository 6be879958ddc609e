#pragma once

#include <memory>

#include "engine/core/routine.h"

namespace Zendrik::AnalyticsLite::Feature {

// The user-visit heartbeat: a visit at start, one every `interval` seconds of real time, and
// one on a resume at least `resumeInterval` seconds after the start-up visit or the last resume
// visit. The two timers are independent. No static field refers to an instance: it lives on
// through its resume subscription and its routine. Internal to the package.
class UserVisit final : public std::enable_shared_from_this<UserVisit> {
 public:
  // Seconds of real time (Time::realTimeSinceStart).
  static void Initialize(float interval, float resumeInterval);

 private:
  UserVisit(float interval, float resumeInterval);

  void Init();
  static engine::Routine UpdateInterval(std::shared_ptr<UserVisit> self);
  void OnApplicationResume();
  void ReqUserVisit();

  engine::WaitRealSeconds _waitInterval;        // one wait, reused for every period
  engine::WaitRealSeconds _waitResumeInterval;  // never waited on: the resume threshold
  float _sinceResumeTime = 0.f;                 // real time of the last start-up/resume visit
};

}  // namespace Zendrik::AnalyticsLite::Feature
