#pragma once

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "framework/shared_enums.h"
#include "framework/singleton/mono_singleton.h"

class SceneClass;
class SceneLoading;

// Switches scenes. A switch behind a transition: the old root hears OnSceneHide at the request;
// the transition covers the screen while the next scene loads in the background; popups and
// pooled copies go back while covered; the new scene activates, unreferenced assets and free
// memory are given back, the new root hears OnSceneShow, the transition uncovers the screen and
// the root hears OnSceneLoadComplete. All waits are in real time. A request for Null, or any
// request while a switch runs, is dropped. Its object must survive scene loads. Without a
// transition player (a controller made on demand) a switch runs with no transition.
class SceneControlManager : public MonoSingleton<SceneControlManager> {
  ENGINE_TYPE(SceneControlManager)

 public:
  engine::Ref<SceneClass> currentScene;      // the current scene's root; set by that root
  E_SCENE currentSceneType = E_SCENE::Null;  // requested last, or found by the root
  E_SCENE oldSceneType = E_SCENE::Null;      // currentSceneType before the last request
  engine::Ref<SceneLoading> sceneLoading;    // the transition player, set in the scene
  engine::RoutineHandle loadSceneCoroutine;  // the running switch; none while idle

  // Switches behind `loadType` after `delay` real seconds, holding the covered screen
  // `waitTime` real seconds more.
  void LoadSceneAsync(E_SCENE sceneType, LoadingType loadType, float waitTime, float delay);
  // Switches at once, without transition; popups stay, and the new root hears neither
  // OnSceneShow nor OnSceneLoadComplete.
  void LoadScene(E_SCENE sceneType);
  engine::Routine LoadSceneCoroutine(E_SCENE sceneType, LoadingType loadType, float waitTime,
                                     float delay);

 protected:
  // Shows the first scene, which no switch loaded.
  void OnFirstFrame() override;

 private:
  // The start both switches share: drops a request for Null or one made while a switch runs
  // (answers false), records the old and new scene and tells the current root it is hidden.
  bool BeginSwitch(E_SCENE sceneType);
};
