/*
 * Runs a scene switch's covering and uncovering animations as routines the caller can wait on.
 * Both look up the animator for the kind and play one state through; LoadingStart leaves the
 * object active, and LoadingEnd relies on that because it does not activate it.
 */
#include "framework/loading/scene_loading.h"

#include <string>

#include "engine/core/log.h"
#include "engine/data/enum_names.h"
#include "engine/data/field_table.h"

ENGINE_DEFINE_TYPE(SceneLoading, engine::Behaviour) {
  fields.Field("loadingAnimation", &SceneLoading::loadingAnimation);
}

namespace {

// Plays `state` from its start in unscaled time, then waits for the end of the frame (the
// animator has entered the state) and for the state to have played through.
engine::Routine PlayThrough(engine::Ref<engine::Animator> animator, const char* state) {
  animator->updateMode = engine::AnimatorUpdateMode::Unscaled;
  animator->Play(state);
  co_await engine::WaitEndOfFrame{};
  // The animator can be destroyed between frames, so it is tested before each read; the wait then
  // simply ends.
  while (animator && animator->normalizedTime() < 1.f)
    co_await engine::NextFrame{};
}

}  // namespace

engine::Animator* SceneLoading::AnimatorFor(LoadingType type) const {
  const auto found = loadingAnimation.find(type);
  // An entry whose reference is empty counts as missing, just like an absent key.
  if (found != loadingAnimation.end() && found->second) return found->second.Get();
  const char* name = engine::EnumName(type);
  engine::LogError(std::string("SceneLoading: no animator for the transition ") +
                   (name ? name : "?") + "; the switch runs without it");
  return nullptr;
}

engine::Routine SceneLoading::LoadingStart(LoadingType type) {
  if (type == LoadingType::None) co_return;
  engine::Ref<engine::Animator> animator = AnimatorFor(type);
  if (!animator) co_return;
  animator->sceneObject().SetActive(true);
  co_await PlayThrough(animator, kStartState);
}

engine::Routine SceneLoading::LoadingEnd(LoadingType type) {
  if (type == LoadingType::None) co_return;
  engine::Ref<engine::Animator> animator = AnimatorFor(type);
  if (!animator) co_return;
  co_await PlayThrough(animator, kEndState);
  // Tested again because PlayThrough also returns when the animator has gone.
  if (animator) animator->sceneObject().SetActive(false);
}
