/*
 * Keeps the enabled animators in a list and advances them by the clock each one follows. The list
 * holds plain pointers and owns nothing, so an animator must be removed before it is destroyed.
 * Advancing runs events that may enable or disable animators, so the list has to stand changes
 * during the pass.
 */
#include "engine/anim/animator_system.h"

#include <algorithm>

#include "engine/anim/animator.h"

namespace engine {

void AnimatorSystem::Add(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) {
    animators_.push_back(&animator);
  }
}

void AnimatorSystem::Remove(Animator& animator) {
  const auto it = std::find(animators_.begin(), animators_.end(), &animator);
  if (it == animators_.end()) return;
  // Erasing during the pass would shift the later animators under the running index and skip one.
  if (advancing_) {
    *it = nullptr;
  } else {
    animators_.erase(it);
  }
}

void AnimatorSystem::OnStage(FrameStage stage) {
  if (stage != FrameStage::Animate) return;
  const Time& time = Engine::Get().time();
  advancing_ = true;
  // Fixed before the loop, so animators appended meanwhile are left out; indexing still works if
  // the vector reallocates.
  const std::size_t count = animators_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (Animator* animator = animators_[i]) {
      animator->Advance(animator->updateMode == AnimatorUpdateMode::Unscaled
                            ? time.unscaledDeltaTime()
                            : time.deltaTime());
    }
  }
  advancing_ = false;
  std::erase(animators_, nullptr);
}

AnimatorSystem& Animators() {
  Engine& engine = Engine::Get();
  if (auto* system = engine.GetSystem<AnimatorSystem>()) return *system;
  return engine.AddSystem(std::make_unique<AnimatorSystem>(), FrameStage::Animate);
}

}  // namespace engine
