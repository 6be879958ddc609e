/*
 * Keeps the top-level tweens in shared ownership and moves them on the Animate stage, while
 * callers get only weak handles. Killing just sets flags; the next Advance takes dead tweens out
 * of the list. Completion actions can call back into the runner at two points, during Advance and
 * during a kill that completes. The first is met by parking new tweens in a second list, the
 * second by walking a snapshot.
 */
#include "engine/tween/tween_runner.h"

#include <algorithm>

namespace engine {

Tween TweenRunner::Add(std::shared_ptr<TweenState> tween) {
  // The handle is made first because the push below moves the pointer away.
  Tween handle(tween);
  (advancing_ ? added_ : tweens_).push_back(std::move(tween));
  return handle;
}

template <class F>
void TweenRunner::ForEachLive(F&& visit) const {
  // Both lists are visited, so a tween added by a completion action is counted and can be killed
  // within the same advance.
  for (const auto* list : {&tweens_, &added_}) {
    for (const auto& tween : *list) {
      if (!tween->inSequence && tween->IsActive()) visit(tween);
    }
  }
}

// The copied pointers keep each tween alive and the loop valid while a completion action adds
// tweens to the real lists.
std::vector<std::shared_ptr<TweenState>> TweenRunner::Snapshot() const {
  std::vector<std::shared_ptr<TweenState>> live;
  ForEachLive([&](const std::shared_ptr<TweenState>& tween) { live.push_back(tween); });
  return live;
}

int TweenRunner::Kill(const Object& target, bool complete) {
  int count = 0;
  for (const auto& tween : Snapshot()) {
    if (!tween->IsActive()) continue;  // an earlier completion action may have killed it
    if (tween->Targets(target)) {
      if (complete) tween->Complete();
      // Set after Complete as well, so the tween is inactive in either case. A sequence that is
      // itself targeted counts as one; only an untargeted one is searched inside.
      tween->killed = true;
      ++count;
    } else {
      count += tween->KillInside(target, complete);
    }
  }
  return count;
}

int TweenRunner::KillAll(bool complete) {
  int count = 0;
  for (const auto& tween : Snapshot()) {
    if (!tween->IsActive()) continue;
    if (complete) tween->Complete();
    tween->killed = true;
    ++count;
  }
  return count;
}

bool TweenRunner::IsTweening(const Object& target) const {
  bool found = false;
  ForEachLive([&](const auto& tween) { found = found || tween->Animates(target); });
  return found;
}

std::size_t TweenRunner::ActiveCount() const {
  std::size_t count = 0;
  ForEachLive([&](const auto&) { ++count; });
  return count;
}

void TweenRunner::Advance(float deltaTime, float unscaledDeltaTime) {
  advancing_ = true;
  // By index: completion actions may add tweens, which go to `added_` meanwhile.
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    // The reference stays valid through the call: Add never grows `tweens_` while `advancing_` is
    // set, and erasing waits until after the loop.
    TweenState& tween = *tweens_[i];
    if (tween.inSequence) continue;
    tween.Advance(tween.unscaled ? unscaledDeltaTime : deltaTime);
  }
  advancing_ = false;
  // Also drops tweens that joined a sequence after being added, since the sequence drives those.
  // The parked tweens join afterwards, not yet moved, and get their first step on the next
  // Advance.
  std::erase_if(tweens_, [](const auto& tween) { return tween->inSequence || !tween->IsActive(); });
  for (auto& tween : added_)
    tweens_.push_back(std::move(tween));
  added_.clear();
}

void TweenRunner::OnStage(FrameStage stage) {
  if (stage != FrameStage::Animate) return;
  Time& time = Engine::Get().time();
  Advance(time.deltaTime(), time.unscaledDeltaTime());
}

TweenRunner& Tweens() {
  Engine& engine = Engine::Get();
  if (auto* runner = engine.GetSystem<TweenRunner>()) return *runner;
  return engine.AddSystem(std::make_unique<TweenRunner>(), FrameStage::Animate);
}

}  // namespace engine
