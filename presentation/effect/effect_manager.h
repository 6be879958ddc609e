#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/tween/ease.h"
#include "framework/singleton/mono_singleton.h"

// Plays short-lived effects: a pooled copy of a template shows up after a delay, travels a path
// given in viewport points of one of two cameras, lingers, and goes back to the object pool by
// itself. All three fields come from the scene.
//
// Path points are viewport coordinates of the chosen camera: x and y from 0 (left, bottom) to 1
// (right, top), z the distance in front of the camera for the conversion. Every effect flies in
// the world plane of `effectParent` (its world z), whichever camera placed it. Times are seconds
// of game time.
class EffectManager : public MonoSingleton<EffectManager> {
  ENGINE_TYPE(EffectManager)

 public:
  engine::Ref<engine::Transform> effectParent;          // parent of every effect copy
  engine::Ref<engine::Camera> effectCamera_OnPopup;     // places effects shown above popups
  engine::Ref<engine::Camera> effectCamera_UnderPopup;  // places effects shown below popups

  // Hands out a copy of `effectObject` under `effectParent` and starts its play; the copy
  // returned is inactive until `delay` has passed (with delay 0, until the next frame). It
  // travels `effectPath` in `duration` seconds eased by `easeType` (a one-point path: stands
  // there for `duration`), then `callback` (may be none) runs once, and `destroyDelay` seconds
  // later the copy is handed back to the pool. Callers neither destroy nor hand back the copy.
  // The template must exist and the path have at least one point.
  engine::SceneObject* PlayEffect(engine::SceneObject* effectObject,
                                  std::vector<glm::vec3> effectPath, float duration, float delay,
                                  float destroyDelay, engine::Ease easeType,
                                  std::function<void()> callback, bool isOnPopup);
  // PlayEffect, answering the copy's component T (none when it has none).
  template <class T>
  T* PlayEffect(engine::SceneObject* effectObject, std::vector<glm::vec3> effectPath,
                float duration, float delay, float destroyDelay, engine::Ease easeType,
                std::function<void()> callback, bool isOnPopup) {
    engine::SceneObject* effect =
        PlayEffect(effectObject, std::move(effectPath), duration, delay, destroyDelay, easeType,
                   std::move(callback), isOnPopup);
    return effect ? effect->GetComponent<T>() : nullptr;
  }

  // One play, from hiding the copy to handing it back (see PlayEffect).
  engine::Routine PlayEffectCoroutine(engine::Ref<engine::SceneObject> effect,
                                      std::vector<glm::vec3> effectPath, float duration,
                                      float delay, float destroyDelay, engine::Ease easeType,
                                      std::function<void()> callback, bool isOnPopup);
};
