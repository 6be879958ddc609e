#pragma once

#include <map>

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "framework/shared_enums.h"

// Plays the scene-switch transitions. Each kind has an animator on its own object, inactive
// while idle, with the states "LoadingStart" (covers the screen) and "LoadingEnd" (uncovers
// it) on unscaled time. LoadingStart activates the object and ends when its state has played
// through (never before the end of the frame it starts in); LoadingEnd ends when its state has
// played through and the object is deactivated again. Kind None ends both at once; a kind
// without an animator is logged and ends at once as well.
class SceneLoading : public engine::Behaviour {
  ENGINE_TYPE(SceneLoading)

 public:
  using LoadingAnimationDictionary = std::map<LoadingType, engine::Ref<engine::Animator>>;

  LoadingAnimationDictionary loadingAnimation;

  static constexpr const char* kStartState = "LoadingStart";
  static constexpr const char* kEndState = "LoadingEnd";

  engine::Routine LoadingStart(LoadingType type);
  engine::Routine LoadingEnd(LoadingType type);

 private:
  engine::Animator* AnimatorFor(LoadingType type) const;  // logs when there is none
};
