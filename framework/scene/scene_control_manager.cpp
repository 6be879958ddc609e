/*
 * Carries out scene switches, immediate or spread over frames. BeginSwitch is the gate for both
 * entry points, and the stored coroutine handle keeps it shut until the coroutine's last step
 * clears it. The coroutine reads currentScene afresh after its waits, because the new root
 * replaces it on creation.
 */
#include "framework/scene/scene_control_manager.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/data/enum_names.h"
#include "engine/data/field_table.h"
#include "engine/data/unused_assets.h"
#include "framework/loading/scene_loading.h"
#include "framework/popup/popup_manager.h"
#include "framework/scene/scene_class.h"
#include "presentation/pool/object_generator.h"

ENGINE_DEFINE_TYPE(SceneControlManager, MonoSingleton<SceneControlManager>) {
  fields.Field("sceneLoading", &SceneControlManager::sceneLoading);
}

bool SceneControlManager::BeginSwitch(E_SCENE sceneType) {
  if (sceneType == E_SCENE::Null || loadSceneCoroutine) return false;
  // Saved before the overwrite below: a request for Game made in FirstLoadScene leaves old as
  // FirstLoadScene and current as Game.
  oldSceneType = currentSceneType;
  currentSceneType = sceneType;
  if (SceneClass* scene = currentScene.Get()) scene->OnSceneHide();
  return true;
}

void SceneControlManager::LoadSceneAsync(E_SCENE sceneType, LoadingType loadType, float waitTime,
                                         float delay) {
  if (!BeginSwitch(sceneType)) return;
  loadSceneCoroutine = StartRoutine(LoadSceneCoroutine(sceneType, loadType, waitTime, delay));
}

void SceneControlManager::LoadScene(E_SCENE sceneType) {
  if (!BeginSwitch(sceneType)) return;
  ObjectGenerator::Instance()->ReturnActivatingObjects();
  engine::Engine::Get().scenes().LoadScene(engine::EnumName(sceneType));
}

engine::Routine SceneControlManager::LoadSceneCoroutine(E_SCENE sceneType, LoadingType loadType,
                                                        float waitTime, float delay) {
  co_await engine::WaitRealSeconds{delay};
  const std::shared_ptr<engine::AsyncSceneLoad> load =
      engine::Engine::Get().scenes().LoadSceneAsync(engine::EnumName(sceneType));
  // Holds the loaded scene back, so it cannot replace the old one before the transition has
  // covered the screen and the clean-up has run.
  load->allowSceneActivation = false;
  if (SceneLoading* transition = sceneLoading.Get()) {
    co_await StartRoutine(transition->LoadingStart(loadType));
  }

  PopupManager::Instance()->DeleteAllPopup();
  ObjectGenerator::Instance()->ReturnActivatingObjects();
  co_await engine::WaitRealSeconds{waitTime};

  load->allowSceneActivation = true;
  while (!load->isDone())
    co_await engine::NextFrame{};
  engine::ReclaimUnusedMemory();
  co_await engine::NextFrame{};

  // By now the new root has registered itself in OnCreate, so this reaches the new scene and not
  // the one that was hidden.
  if (SceneClass* scene = currentScene.Get()) scene->OnSceneShow();
  if (SceneLoading* transition = sceneLoading.Get()) {
    co_await StartRoutine(transition->LoadingEnd(loadType));
  }

  if (SceneClass* scene = currentScene.Get()) scene->OnSceneLoadComplete();
  // Reopens the gate in BeginSwitch. It comes after OnSceneLoadComplete, so a switch requested
  // from inside that hook is still dropped.
  loadSceneCoroutine = {};
}

void SceneControlManager::OnFirstFrame() {
  if (SceneClass* scene = currentScene.Get()) scene->OnSceneShow();
}
