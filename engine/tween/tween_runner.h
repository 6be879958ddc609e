#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"

namespace engine {

// Advances every live tween once a frame, at FrameStage::Animate: by the frame's scaled delta,
// or by its unscaled delta for tweens marked unscaled. A tween added between frames first moves
// by the whole delta of the next frame. Finished, killed and target-less tweens are dropped.
class TweenRunner final : public EngineSystem {
 public:
  // Takes a tween of any kind; it starts on the next Animate stage.
  Tween Add(std::shared_ptr<TweenState> tween);

  // Kills every tween that animates `target` (the object itself, or any of its components
  // when it is a scene object), leaving values where they are; with `complete`, each first
  // jumps to its end and runs its completion action. Answers how many were killed.
  int Kill(const Object& target, bool complete = false);
  int KillAll(bool complete = false);
  bool IsTweening(const Object& target) const;
  // Tweens that have not finished nor been killed, sequences counted once.
  std::size_t ActiveCount() const;

  void Advance(float deltaTime, float unscaledDeltaTime);
  void OnStage(FrameStage stage) override;

 private:
  template <class F>
  void ForEachLive(F&& visit) const;
  // The live tweens, held apart from the lists that completion actions may add to.
  std::vector<std::shared_ptr<TweenState>> Snapshot() const;

  std::vector<std::shared_ptr<TweenState>> tweens_;
  // Added while advancing (from completion actions); joins `tweens_` afterwards.
  std::vector<std::shared_ptr<TweenState>> added_;
  bool advancing_ = false;
};

// The running engine's tween runner, added at FrameStage::Animate on first use.
TweenRunner& Tweens();

}  // namespace engine
