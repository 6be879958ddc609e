/*
 * Plays tweens and callbacks along one shared timeline. The builder methods place children and
 * stretch the sequence's duration, which is both the length of one loop and the place where the
 * next Append goes. On each render the loop time is eased into a timeline position, children are
 * sent to their own time there through Goto, and then the callbacks passed since the last render
 * run. Children therefore follow the sequence's clock, not their own.
 */
#include "engine/tween/sequence.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/tween/tween_runner.h"

namespace engine {
namespace {

class SequenceTween final : public TweenState {
 public:
  SequenceTween() { ease = Ease::Linear; }

  // The child's delay and loops are read here to size the sequence, so they must be set before it
  // is put in. Appended to a 2 s sequence, a tween with delay 0.5, duration 1 and 2 loops starts
  // at 2 and moves the end to 4.5.
  void Put(double at, const std::shared_ptr<TweenState>& tween) {
    if (!tween || tween->inSequence || tween.get() == this || !tween->IsActive()) {
      LogWarning("a sequence takes only live tweens that are in no sequence yet");
      return;
    }
    if (tween->loops < 0) {
      LogWarning("an endless tween plays one loop in a sequence");
      tween->loops = 1;
    }
    tween->inSequence = true;
    lastStart_ = std::max(0.0, at);
    children_.push_back({lastStart_, tween});
    Grow(lastStart_ + tween->delay + tween->LoopsLength());
  }

  void AddCallback(double at, std::function<void()> callback) {
    callbacks_.push_back({std::max(0.0, at), std::move(callback)});
    // The stable sort keeps callbacks of the same moment in the order they were added.
    std::stable_sort(callbacks_.begin(), callbacks_.end(),
                     [](const Callback& a, const Callback& b) { return a.time < b.time; });
    Grow(callbacks_.back().time);
  }

  void Grow(double end) { duration = static_cast<float>(std::max<double>(duration, end)); }
  double lastStart() const { return lastStart_; }

  bool Animates(const Object& object) const override {
    if (!IsActive()) return false;
    if (Targets(object)) return true;
    return std::any_of(children_.begin(), children_.end(),
                       [&](const Child& c) { return c.tween->Animates(object); });
  }

  // Ends the children that target the object and answers how many. A child with another target is
  // searched in turn, which reaches into nested sequences.
  int KillInside(const Object& object, bool complete) override {
    int count = 0;
    // By index, holding each tween: completion actions may put more into this sequence.
    for (std::size_t i = 0; i < children_.size(); ++i) {
      const std::shared_ptr<TweenState> tween = children_[i].tween;
      if (!tween->IsActive()) continue;
      if (tween->Targets(object)) {
        if (complete) tween->Complete();
        tween->killed = true;
        ++count;
      } else {
        count += tween->KillInside(object, complete);
      }
    }
    return count;
  }

 protected:
  void RenderAt(double loopTime, double sinceStart) override {
    // The ease bends only the children's time; callbacks go by unbent time. An overshooting ease
    // can put the timeline past the loop's end, and the cap at childEnd below then holds a child
    // at its own end.
    const double timeline = duration > 0.f ? EasedProgress(loopTime) * double{duration} : 0.0;
    // By index, holding each tween: completion actions may put more into this sequence.
    for (std::size_t i = 0; i < children_.size(); ++i) {
      const std::shared_ptr<TweenState> tween = children_[i].tween;
      if (tween->killed) continue;
      if (tween->TargetGone()) {
        tween->killed = true;
        continue;
      }
      const double childEnd = double{tween->delay} + tween->LoopsLength();
      // Negative before the child's start, where Goto leaves a child that has not begun untouched.
      const double childTime = std::min(timeline - children_[i].start, childEnd);
      // A child resting at its end is not rendered again, so it stops writing to its target. The
      // first lastTime is NaN, which equals nothing, so the first pass goes through.
      if (childTime == children_[i].lastTime) continue;
      children_[i].lastTime = childTime;
      if (tween->Goto(childTime)) {
        tween->Finish();
      } else if (childTime < childEnd) {
        // Going back in a yoyo loop: it will finish (and run its action) again.
        tween->finished = false;
      }
    }
    RunCallbacks(sinceStart);
  }

 private:
  struct Child {
    double start;
    std::shared_ptr<TweenState> tween;
    double lastTime = std::numeric_limits<double>::quiet_NaN();
  };
  struct Callback {
    double time;
    std::function<void()> run;
  };

  // Runs the callbacks whose moments lie in (last time, `now`], both counted across loops.
  void RunCallbacks(double now) {
    const double before = ranUpTo_;
    ranUpTo_ = now;
    if (callbacks_.empty() || now <= before) return;
    const double length = duration;
    // Copies: a callback may add callbacks to this sequence.
    std::vector<std::pair<double, std::function<void()>>> due;
    // A sequence of no length runs its callbacks once, on the first render, while ranUpTo_ is
    // still negative.
    if (length <= 0.0) {
      if (before < 0.0) {
        for (const Callback& c : callbacks_)
          due.push_back({0.0, c.run});
      }
    } else {
      const auto firstLoop = static_cast<long long>(std::floor(std::max(before, 0.0) / length));
      auto lastLoop = static_cast<long long>(std::floor(now / length));
      // The very end of the last loop belongs to that loop, not to one after it.
      if (loops > 0) lastLoop = std::min<long long>(lastLoop, loops - 1);
      for (long long loop = firstLoop; loop <= lastLoop; ++loop) {
        const bool back = loopType == LoopType::Yoyo && loop % 2 == 1;
        for (const Callback& c : callbacks_) {
          // In a 2 s yoyo sequence a callback at 0.5 is due at 0.5 in the first loop and at 2 + (2
          // - 0.5) = 3.5 in the second, which plays backwards.
          const double at = static_cast<double>(loop) * length + (back ? length - c.time : c.time);
          if (at > before && at <= now) due.push_back({at, c.run});
        }
      }
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [at, callback] : due) {
      if (killed) return;
      if (callback) callback();
    }
  }

  std::vector<Child> children_;
  std::vector<Callback> callbacks_;
  double lastStart_ = 0.0;
  // Below 0 so that a callback at time 0 counts as not yet passed on the first render.
  double ranUpTo_ = -1.0;
};

// The cast is unchecked: the handle must be empty or refer to a SequenceTween.
SequenceTween* Of(const Tween& handle) {
  return static_cast<SequenceTween*>(handle.state().get());
}

}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
  if (auto* s = Of(*this)) s->Put(s->duration, tween.state());
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (auto* s = Of(*this)) s->Put(s->lastStart(), tween.state());
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
  if (auto* s = Of(*this)) s->Put(atSeconds, tween.state());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* s = Of(*this)) s->Grow(double{s->duration} + std::max(0.f, seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto* s = Of(*this)) s->AddCallback(s->duration, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  if (auto* s = Of(*this)) s->AddCallback(atSeconds, std::move(callback));
  return *this;
}

float Sequence::Length() const {
  auto s = state();
  return s ? s->duration : 0.f;
}

Sequence CreateSequence() {
  auto tween = std::make_shared<SequenceTween>();
  Tweens().Add(tween);
  return Sequence(std::weak_ptr<TweenState>(tween));
}

}  // namespace engine
