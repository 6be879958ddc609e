/*
 * Ties a scene's root to the scene controller and gates its input. Creation publishes the root and
 * gathers the hit testers that LockInput and UnlockInput switch, so one added later is untouched
 * by a lock. Each frame a back-key press leads to one action at most.
 */
#include "framework/scene/scene_class.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/data/enum_names.h"
#include "engine/data/field_table.h"
#include "framework/loading/loading.h"
#include "framework/popup/popup_manager.h"
#include "framework/scene/scene_control_manager.h"

ENGINE_DEFINE_TYPE(SceneClass, engine::Behaviour) {}

void SceneClass::OnCreate() {
  SceneControlManager* control = SceneControlManager::Instance();
  control->currentScene = this;
  // A scene whose name is no E_SCENE member leaves the type as it was.
  engine::EnumFromName(engine::Engine::Get().scenes().activeScene().name(),
                       control->currentSceneType);
  raycasterArray.clear();
  for (auto* raycaster : sceneObject().GetComponentsInChildren<engine::GraphicRaycaster>()) {
    raycasterArray.emplace_back(raycaster);
  }
}

void SceneClass::OnSceneShow() {
  SetUILayer();
}

void SceneClass::LockInput() {
  ++inputLockCount;
  for (const auto& raycaster : raycasterArray) {
    if (raycaster) raycaster->SetEnabled(false);
  }
}

void SceneClass::UnlockInput() {
  --inputLockCount;
  // Nested locks open at the last unlock: after two LockInput calls, the first UnlockInput leaves
  // 1 and returns.
  if (inputLockCount > 0) return;
  for (const auto& raycaster : raycasterArray) {
    if (raycaster) raycaster->SetEnabled(true);
  }
}

void SceneClass::OnFrame() {
  if (!engine::Engine::Get().input().GetKeyDown(engine::Key::Escape)) return;
  if (Loading::Instance()->IsLoading()) return;
  if (Popup* top = PopupManager::Instance()->GetCurrentPopup()) {
    if (top->canBackButtonClose) top->OnPopupClose();
    // Returns even when the popup refuses to close, so the key does not reach the scene beneath.
    return;
  }
  OnPressEscapeButton();
}
