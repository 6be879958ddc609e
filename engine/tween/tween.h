#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {

// How a tween with several loops plays them: each from its start, or back and forth (odd loops
// play the ease mirrored in time, from the end back to the start).
enum class LoopType { Restart, Yoyo };

// The running part of one tween, owned by the tween runner or by the sequence it was put in.
// Times are seconds of the tween's own clock, which starts at 0 when the tween is added and
// includes its delay.
class TweenState {
 public:
  virtual ~TweenState() = default;

  Ease ease = kDefaultEase;
  float duration = 0.f;  // seconds of one loop; 0 jumps to the end on the first frame
  float delay = 0.f;     // seconds before the first loop begins
  int loops = 1;         // -1: endless
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;  // advanced by unscaled time, so it also runs under time scale 0
  std::function<void()> onComplete;
  // The object the tween animates. Once a target that was set is gone, the tween stops
  // silently; a tween with none never stops for that reason.
  Ref<Object> target;

  bool killed = false;
  bool finished = false;    // reached its end; its completion action has run
  bool inSequence = false;  // a sequence drives it, not the runner

  // Seconds of all loops, without the delay; infinite for endless tweens.
  double LoopsLength() const;
  bool TargetGone() const { return target.WasSet() && !target.Exists(); }
  // True when `object` is the target, or the scene object whose component the target is.
  bool Targets(const Object& object) const;
  bool IsActive() const { return !killed && !finished && !TargetGone(); }

  // The runner's step: moves the tween's clock on by `seconds` and renders it. A tween whose
  // target is gone is killed without rendering.
  void Advance(double seconds);
  // Renders the tween at `time` on its clock; answers true at or past its end. Time may go back
  // (a sequence in yoyo loops does that); before the delay is first over nothing happens.
  bool Goto(double time);
  // Renders the end (the end of one loop for endless tweens) and runs the completion action.
  void Complete();
  // Marks the tween finished and runs its completion action, once.
  void Finish();

  // True while it (or, for a sequence, any tween in it) animates `object`.
  virtual bool Animates(const Object& object) const { return IsActive() && Targets(object); }
  // Kills the tweens inside it that animate `object` (sequences); answers how many.
  virtual int KillInside(const Object& /*object*/, bool /*complete*/) { return 0; }

 protected:
  // Called once, when the delay is first over: the tween reads its start values here.
  virtual void Begin() {}
  // Renders `loopTime` seconds into a loop (already mirrored for a yoyo loop going back);
  // `sinceStart` counts seconds across all loops, without the delay.
  virtual void RenderAt(double loopTime, double sinceStart) = 0;
  // The eased progress of a moment of a loop; 1 for a tween of no duration.
  float EasedProgress(double loopTime) const;

 private:
  double clock_ = 0.0;
  bool begun_ = false;
};

// A tween that renders one eased progress value (most kinds).
class EasedTween : public TweenState {
 protected:
  void RenderAt(double loopTime, double /*sinceStart*/) final { Render(EasedProgress(loopTime)); }
  // `progress` is eased: 0 at the start, 1 at the end, outside [0, 1] for overshooting eases.
  virtual void Render(float progress) = 0;
};

// A weak handle to a tween, with chainable settings. Once the tween has finished or was
// killed every call is harmless and does nothing.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

  Tween& SetEase(Ease ease);
  // An unknown name logs a warning and keeps the ease.
  Tween& SetEase(std::string_view easeName);
  Tween& SetDelay(float seconds);
  // `loops` -1 repeats endlessly.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetUnscaled(bool unscaled = true);
  Tween& OnComplete(std::function<void()> action);

  bool IsActive() const;
  // Stops the tween where it is; with `complete` it first jumps to its end and runs its
  // completion action.
  void Kill(bool complete = false);

  std::shared_ptr<TweenState> state() const { return state_.lock(); }

 private:
  std::weak_ptr<TweenState> state_;
};

}  // namespace engine
