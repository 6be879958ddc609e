/*
 * Keeps a tween's time, turns it into renders, and gives the Tween handle its settings. Advance
 * adds each step to the clock and passes it to Goto, which waits out the delay, calls Begin once,
 * finds the loop and calls RenderAt; when Goto reports the end, Finish runs the completion action.
 * Goto takes an absolute time and may be sent backwards, which sequences use for their children.
 * Handle methods do nothing once the state is gone.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {

// Frame deltas are floats summed into a double; this keeps a 0.5 s tween stepped in 30 frames
// of 1/60 s from needing a 31st frame to rounding.
constexpr double kEndTolerance = 1e-6;

}  // namespace

double TweenState::LoopsLength() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(duration) * std::max(loops, 1);
}

// A tween on a component also counts as targeting the component's scene object.
bool TweenState::Targets(const Object& object) const {
  const Object* mine = target.Get();
  if (!mine) return false;
  if (mine == &object) return true;
  return mine->Type().IsA(Component::StaticType()) &&
         &static_cast<const Component*>(mine)->sceneObject() == &object;
}

void TweenState::Advance(double seconds) {
  if (!IsActive()) return;
  if (TargetGone()) {
    killed = true;
    return;
  }
  clock_ += seconds;
  if (Goto(clock_)) Finish();
}

bool TweenState::Goto(double time) {
  if (!begun_ && time < delay) return false;
  if (!begun_) {
    begun_ = true;
    Begin();
  }
  const double total = LoopsLength();
  double since = std::max(0.0, time - delay);
  const bool done = since >= total - kEndTolerance;
  if (done) since = total;

  long long loop = 0;
  double loopTime = 0.0;
  if (duration > 0.f) {
    // The end belongs to the last loop: 3 loops of 0.5 s end in loop 2 at 0.5, where the division
    // below would give loop 3 at 0. At 1.2 s the division gives loop 2 at 0.2.
    if (done) {
      loop = std::max(loops, 1) - 1;
      loopTime = duration;
    } else {
      loop = static_cast<long long>(std::floor(since / duration));
      loopTime = since - static_cast<double>(loop) * duration;
    }
  }
  // Odd loops play backwards, so a yoyo of 2 loops ends on its start value.
  if (loopType == LoopType::Yoyo && loop % 2 == 1) loopTime = duration - loopTime;
  RenderAt(loopTime, since);
  return done;
}

void TweenState::Complete() {
  if (finished || TargetGone()) return;
  if (loops < 0) {
    if (!begun_) {
      begun_ = true;
      Begin();
    }
    // An endless tween has no last loop, so it rests at the end of a forward one.
    RenderAt(duration, duration);
  } else {
    Goto(delay + LoopsLength());
  }
  Finish();
}

void TweenState::Finish() {
  if (finished) return;
  // Set before the action runs, so that an action completing this tween again does not run a
  // second time.
  finished = true;
  // Copied first: the action may set a new completion action or drop this tween.
  if (auto action = onComplete) action();
}

float TweenState::EasedProgress(double loopTime) const {
  if (duration <= 0.f) return 1.f;
  return Evaluate(ease, static_cast<float>(loopTime / duration));
}

Tween& Tween::SetEase(Ease ease) {
  if (auto s = state()) s->ease = ease;
  return *this;
}

Tween& Tween::SetEase(std::string_view easeName) {
  Ease ease = Ease::Linear;
  if (!EaseFromName(easeName, ease)) {
    LogWarning("unknown ease '" + std::string(easeName) + "'; the tween keeps its ease");
    return *this;
  }
  return SetEase(ease);
}

Tween& Tween::SetDelay(float seconds) {
  if (auto s = state()) s->delay = std::max(0.f, seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto s = state()) {
    // Any negative count means endless; 0 becomes 1.
    s->loops = loops < 0 ? -1 : std::max(loops, 1);
    s->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (auto s = state()) s->unscaled = unscaled;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
  if (auto s = state()) s->onComplete = std::move(action);
  return *this;
}

bool Tween::IsActive() const {
  auto s = state();
  return s && s->IsActive();
}

void Tween::Kill(bool complete) {
  auto s = state();
  if (!s || !s->IsActive()) return;
  if (complete) s->Complete();
  s->killed = true;
}

}  // namespace engine
