#pragma once

#include <vector>

#include "engine/core/engine.h"

namespace engine {

class Animator;

// Advances every enabled animator once a frame at FrameStage::Animate, by the frame's scaled
// or unscaled delta as each animator's update mode says, in the order they were enabled.
// Animators enabled during the stage start on the next frame.
class AnimatorSystem final : public EngineSystem {
 public:
  void Add(Animator& animator);
  void Remove(Animator& animator);
  void OnStage(FrameStage stage) override;

 private:
  std::vector<Animator*> animators_;  // none in a slot removed during the stage
  bool advancing_ = false;
};

// The running engine's animator system, added at FrameStage::Animate on first use.
AnimatorSystem& Animators();

}  // namespace engine
