/*
 * Plays short visual effects on pooled copies, each driven by its own coroutine. PlayEffect takes
 * a copy from ObjectGenerator and starts PlayEffectCoroutine, which hides it for the delay,
 * converts the viewport path to world points, moves the copy, runs the callback and finally
 * returns the copy to the pool. Plays can overlap because each holds its own path and timings;
 * they share only the parent and the two cameras.
 */
#include "presentation/effect/effect_manager.h"

#include <utility>

#include "engine/data/field_table.h"
#include "engine/tween/transform_tweens.h"
#include "presentation/pool/object_generator.h"

ENGINE_DEFINE_TYPE(EffectManager, engine::Behaviour) {
  fields.Field("effectParent", &EffectManager::effectParent)
      .Field("effectCamera_OnPopup", &EffectManager::effectCamera_OnPopup)
      .Field("effectCamera_UnderPopup", &EffectManager::effectCamera_UnderPopup);
}

engine::SceneObject* EffectManager::PlayEffect(engine::SceneObject* effectObject,
                                               std::vector<glm::vec3> effectPath, float duration,
                                               float delay, float destroyDelay,
                                               engine::Ease easeType,
                                               std::function<void()> callback, bool isOnPopup) {
  engine::SceneObject* effect =
      ObjectGenerator::Instance()->GenerateObject(effectObject, effectParent.Get());
  // The path and callback are moved into the routine, so they outlive this call.
  StartRoutine(PlayEffectCoroutine(effect, std::move(effectPath), duration, delay, destroyDelay,
                                   easeType, std::move(callback), isOnPopup));
  // Valid for this play only: once parked, the same copy may be handed to another caller.
  return effect;
}

engine::Routine EffectManager::PlayEffectCoroutine(engine::Ref<engine::SceneObject> effect,
                                                   std::vector<glm::vec3> effectPath,
                                                   float duration, float delay, float destroyDelay,
                                                   engine::Ease easeType,
                                                   std::function<void()> callback, bool isOnPopup) {
  // The pool hands copies out active, so this one is hidden until its delay is over.
  effect->SetActive(false);
  co_await engine::WaitSeconds{delay};
  effect->SetActive(true);

  // Read after the delay, so the path is placed by the camera as it stands then. Later camera
  // moves do not shift it.
  const engine::Camera* camera =
      isOnPopup ? effectCamera_OnPopup.Get() : effectCamera_UnderPopup.Get();
  const float planeZ = effectParent ? effectParent->position().z : 0.f;
  std::vector<glm::vec3> worldPath;
  worldPath.reserve(effectPath.size());
  for (const glm::vec3& point : effectPath) {
    const glm::vec3 world = camera->ViewportToWorldPoint(point);
    // A point {0.5, 0.5, 10} is converted 10 units in front of the camera, then keeps only its
    // world x and y. The shared z holds the whole path in one plane.
    worldPath.push_back({world.x, world.y, planeZ});
  }

  engine::Transform& moved = effect->transform();
  moved.SetPosition(worldPath.front());
  if (worldPath.size() >= 2) {
    // The tween starts from where the copy stands, the first point, so it is given the rest.
    engine::Tween travel =
        engine::PathTo(moved, {worldPath.begin() + 1, worldPath.end()}, duration);
    travel.SetEase(easeType);
    co_await engine::WaitSeconds{duration};
    // Lands exactly on the last point in the frame the travel's time is up.
    travel.Kill(true);
  } else {
    // A single point has nothing to travel to, but the callback still comes after the same
    // duration.
    co_await engine::WaitSeconds{duration};
  }

  // Runs while the copy is still active; destroyDelay starts counting afterwards.
  if (callback) callback();
  co_await engine::WaitSeconds{destroyDelay};
  ObjectGenerator::Instance()->UnActiveObject(effect.Get());
}
