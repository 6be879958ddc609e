#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/graphic_raycaster.h"

// The base of every scene's root behaviour. When created it registers itself with the scene
// controller as the current scene (and the active scene's name, parsed as an E_SCENE, as the
// current scene type) and collects the UI hit testers of its object and active descendants.
// Every frame it routes the back key (Escape): ignored while the loading overlay shows; with a
// popup open, the top popup closes itself if its canBackButtonClose allows it; with none,
// OnPressEscapeButton. Scene roots customise themselves through the hooks, in slot order.
class SceneClass : public engine::Behaviour {
  ENGINE_TYPE(SceneClass)

 public:
  int inputLockCount = 0;  // outstanding LockInput calls; not clamped, may go below 0
  std::vector<engine::Ref<engine::GraphicRaycaster>> raycasterArray;  // filled when created

  // Called when a switch away from this scene was requested.
  virtual void OnSceneHide() {}
  // Called when the switch into this scene, transition included, has finished.
  virtual void OnSceneLoadComplete() {}
  // Lays out the scene's UI; called by OnSceneShow and at every popup open and close.
  virtual void SetUILayer() {}
  // The back key with no popup open.
  virtual void OnPressEscapeButton() {}
  // The scene becomes visible; calls SetUILayer.
  virtual void OnSceneShow();
  // Counts the lock and switches every collected hit tester off (every time).
  virtual void LockInput();
  // Counts the lock off; at 0 or below, switches every collected hit tester on.
  virtual void UnlockInput();

 protected:
  // Registers with the controller and collects the hit testers.
  void OnCreate() override;
  void OnFirstFrame() override {}
  // The back-key check, every frame.
  void OnFrame() override;
};
