#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace Zendrik::AnalyticsLite::Feature {

// Actions with no arguments, raised in the order they subscribed. An action may subscribe or
// unsubscribe others while the event is raised; that takes effect at the next raise.
class ActionEvent {
 public:
  using Action = std::function<void()>;

  int Subscribe(Action action);  // answers the token for Unsubscribe
  void Unsubscribe(int token);
  bool HasSubscribers() const { return !subscribers_.empty(); }
  void Raise() const;
  void Clear() { subscribers_.clear(); }

 private:
  std::vector<std::pair<int, Action>> subscribers_;
  int nextToken_ = 1;
};

// The package's hidden host: the behaviour its routines run on, kept across scene loads, which
// also turns the application's resume into the OnApplicationResume event. Internal to the
// package; main thread only.
class AnalyticsLiteBehaviour final : public engine::Behaviour {
  ENGINE_TYPE(AnalyticsLiteBehaviour)

 public:
  // Raised when the application resumes (never when it pauses). Its subscribers belong to the
  // host's life: when the host goes (at engine shutdown) they are dropped with it.
  static inline ActionEvent OnApplicationResume;

  // Creates the scene object "AnalyticsLiteBehaviour", hidden and never saved, with the host on
  // it, and keeps it across scene loads. No guard against a second call: the start-up hook
  // calls it once.
  static void Initialize();

  // Starts `routine` on the host (its first step runs at once); without a host (before
  // Initialize, or once the host was destroyed) the routine is dropped unrun, silently.
  static void StartCoroutine(engine::Routine routine);

  // The host, or none.
  static AnalyticsLiteBehaviour* Host();

 protected:
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<AnalyticsLiteBehaviour> _monoLiteBehaviour;
};

}  // namespace Zendrik::AnalyticsLite::Feature
