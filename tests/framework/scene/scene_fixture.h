#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/register_types.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/register_types.h"
#include "engine/ui/register_types.h"
#include "engine/ui/ui_system.h"
#include "framework/loading/loading.h"
#include "framework/popup/popup_manager.h"
#include "framework/register_screen_types.h"
#include "framework/register_types.h"
#include "framework/scene/scene_class.h"
#include "framework/scene/scene_control_manager.h"
#include "presentation/register_types.h"
#include "tests/support/engine_fixture.h"

// A scene root (outside any namespace, so data files can name it) that logs its hooks as
// "<its scene>.<hook>" into the shared hook log.
class RecordingScene : public SceneClass {
  ENGINE_TYPE(RecordingScene)

 public:
  void OnSceneHide() override { Log("Hide"); }
  void OnSceneLoadComplete() override { Log("LoadComplete"); }
  void SetUILayer() override { Log("SetUILayer"); }
  void OnPressEscapeButton() override { Log("Escape"); }

 protected:
  void OnCreate() override {
    scene_ = sceneObject().scene() ? sceneObject().scene()->name() : "";
    SceneClass::OnCreate();
    Log("Create");
  }

 private:
  void Log(const char* hook) { testing_support::HookLog().push_back(scene_ + "." + hook); }
  std::string scene_;
};

namespace scene_test {

// Two scenes as data files. "FirstLoadScene": the start-up object (tag "FirstLoadObject", kept
// across loads from its first frame) with the scene controller, the popup manager, the pool
// and the loading overlay (hidden, with a message), and a RecordingScene root. "Game": a
// RecordingScene root over a canvas with a hit tester. No transition player: switches run with
// kind None. The fixture opens "FirstLoadScene" and runs its first frame.
class SceneTest : public testing_support::EngineTest {
 protected:
  SceneTest() {
    engine::RegisterAudioTypes();
    engine::RegisterUiTypes();
    engine::RegisterAnimTypes();
    RegisterFrameworkTypes();
    RegisterScreenTypes();
    RegisterPresentationTypes();
    engine::TypeRegistry::Get().Add<RecordingScene>();
    engine::InstallAudio(engine(), engine::AudioOptions{.headless = true});
    engine::AddUiSystem(engine());
    WriteAsset("scenes/FirstLoadScene.scene.json", R"({"name": "FirstLoadScene", "objects": [
      {"name": "Startup", "tag": "FirstLoadObject",
       "components": [{"type": "FirstLoadGame"}, {"type": "DontDestoryObject"},
                      {"type": "SceneControlManager"}, {"type": "PopupManager"},
                      {"type": "ObjectGenerator"},
                      {"type": "Loading", "loadingUI": "#/Startup/Overlay:CanvasGroup",
                       "loadingText": "#/Startup/Overlay:Text"}],
       "children": [{"name": "Overlay", "active": false, "transform": {"type": "RectTransform"},
                     "components": [{"type": "Canvas"}, {"type": "CanvasGroup"},
                                    {"type": "Text", "text": "old"}]}]},
      {"name": "Root", "components": [{"type": "RecordingScene"}]}]})");
    WriteAsset("scenes/Game.scene.json", R"({"name": "Game", "objects": [
      {"name": "Root", "components": [{"type": "RecordingScene"}],
       "children": [{"name": "Canvas", "transform": {"type": "RectTransform"},
                     "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}]}]}]})");
    EXPECT_TRUE(engine().scenes().LoadScene("FirstLoadScene"));
    Step();
    testing_support::HookLog().clear();
  }

  SceneControlManager& control() { return *SceneControlManager::Instance(); }
  // Steps until no switch runs; answers the frames stepped (at most `limit`).
  int StepUntilIdle(int limit = 600) {
    int frames = 0;
    while (control().loadSceneCoroutine && frames < limit) {
      Step();
      ++frames;
    }
    return frames;
  }
  void PressBack() {
    engine().input().PushKeyDown(engine::Key::Escape);
    Step();
    engine().input().PushKeyUp(engine::Key::Escape);
  }
};

}  // namespace scene_test
