#pragma once

#include <span>
#include <vector>

#include "engine/core/behaviour_lists.h"

namespace engine {

class Behaviour;
class Component;
class SceneObject;

// Calls the behaviour hooks at the moments Behaviour documents. Internal to the engine.
class Lifecycle {
 public:
  // Brings `object` and its subtree up to date after its activity, parent or scene changed.
  static void Refresh(SceneObject& object);
  static void Refresh(std::span<SceneObject* const> roots);
  static void OnComponentAdded(Component& component);
  static void SetEnabled(Behaviour& behaviour, bool enabled);

  // Removes now, with OnDisable and OnDestroy, children before their parents.
  static void DestroyObjectNow(SceneObject& object);
  static void DestroyComponentNow(Component& component);
  static void MarkDestroyRequested(SceneObject& object);
  static void MarkDestroyRequested(Component& component);

  static void RunFixedStep(BehaviourLists& behaviours);
  static void RunFirstFrames(BehaviourLists& behaviours);
  static void RunFrame(BehaviourLists& behaviours);
  static void RunLateFrame(BehaviourLists& behaviours);
  static void RunRectResized(Behaviour& behaviour);
  static void RunApplicationPause(BehaviourLists& behaviours, bool paused);

  // Takes a removed behaviour out of every list (leaving holes).
  static void Unlist(Behaviour& behaviour, BehaviourLists& behaviours);
  // Closes the holes, keeping the order of the rest.
  static void Compact(BehaviourLists& behaviours);

 private:
  static void Awaken(Behaviour& behaviour);
  static void Enable(Behaviour& behaviour);
  static void Disable(Behaviour& behaviour, bool stopRoutines);
  static void Retire(Behaviour& behaviour);
  static void ClearPlacement(SceneObject& object);
  template <class Hook>
  static void RunDue(BehaviourLists& behaviours, BehaviourList which, const char* hook, Hook call);
  // Brings `due` in the behaviour's list entries in step with its flags.
  static void NoteDue(Behaviour& behaviour);
  static void Drop(BehaviourLists& behaviours, BehaviourList which, std::size_t slot);
  static void UpdateActivity(SceneObject& object, std::vector<SceneObject*>& activated,
                             std::vector<SceneObject*>& deactivated);
};

}  // namespace engine
