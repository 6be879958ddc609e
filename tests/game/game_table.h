#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/app/application.h"
#include "engine/app/settings.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/collider.h"
#include "engine/render/register_types.h"
#include "engine/ui/register_types.h"
#include "engine/ui/text.h"
#include "framework/register_screen_types.h"
#include "framework/register_types.h"
#include "game/camera/camera_assistant.h"
#include "game/register_types.h"
#include "game/trickery/trickery_manager.h"
#include "presentation/register_types.h"
#include "tests/support/engine_fixture.h"

namespace game_test {

using State = TrickeryManager::state;

// A game table built in code, as small as the manager allows: an orthographic camera at
// z = -10 looking along +z with its assistant (view 2.4 units wide), five cups each with a
// child tap target carrying a box collider, five balls, two wait UI objects, one item UI
// object and the label. The preference store lives in the test's own folder.
class GameTable : public testing_support::EngineTest {
 protected:
  GameTable() {
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    RegisterFrameworkTypes();
    RegisterScreenTypes();
    RegisterPresentationTypes();
    RegisterGameTypes();
    engine::Application::Install(
        engine(), engine::Settings(nlohmann::json{{"preferenceKey", "game-test-key"}}),
        root() / "data");

    engine::SceneObject* cameraObject = Inactive("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().SetPosition({0.f, 0.f, -10.f});
    camera = cameraObject->AddComponent<engine::Camera>();
    assistant = cameraObject->AddComponent<CameraAssistant>();
    assistant->cam = camera;
    assistant->horizontalResolution = 240.f;
    cameraObject->SetActive(true);

    engine::SceneObject* managerObject = Inactive("TrickeryManager");
    manager = managerObject->AddComponent<TrickeryManager>();
    for (int i = 0; i < 5; ++i) {
      engine::SceneObject* cup = scene().CreateObject("Cup" + std::to_string(i));
      cup->transform().SetPosition({static_cast<float>(i) * 0.3f - 0.6f, 0.f, 0.f});
      engine::SceneObject* tap = scene().CreateObject("Tap");
      tap->transform().SetParent(&cup->transform(), false);
      tap->AddComponent<engine::BoxCollider>()->size = {0.25f, 0.3f, 0.3f};
      manager->cups.emplace_back(cup);
      engine::SceneObject* ball = scene().CreateObject("Ball" + std::to_string(i));
      ball->transform().SetPosition({static_cast<float>(i) * 0.3f - 0.6f, -0.5f, -1.5f});
      manager->ball.emplace_back(ball);
    }
    for (const char* name : {"StartButton", "Title"}) {
      manager->WaitUIs.emplace_back(scene().CreateObject(name));
    }
    manager->ItemUIs.emplace_back(scene().CreateObject("ItemOffer"));
    manager->descText = scene().CreateObject("Label")->AddComponent<engine::Text>();
    manager->camAssistant = assistant;
    managerObject->SetActive(true);
  }

  engine::SceneObject* Inactive(const std::string& name) {
    engine::SceneObject* object = scene().CreateObject(name);
    object->SetActive(false);
    return object;
  }

  engine::SceneObject& Cup(int i) { return *manager->cups[static_cast<std::size_t>(i)]; }
  engine::SceneObject& Ball(int i) { return *manager->ball[static_cast<std::size_t>(i)]; }
  glm::vec3 CupPosition(int i) { return Cup(i).transform().position(); }

  // Steps frames until the state is `wanted`; answers how many frames that took, or -1 after
  // `limit` frames.
  int StepUntil(State wanted, int limit = 2000) {
    for (int frames = 0; frames < limit; ++frames) {
      if (manager->State() == wanted) return frames;
      Step();
    }
    return manager->State() == wanted ? limit : -1;
  }

  // A tap in the next frame on the screen point where `world` is seen.
  void TapAt(glm::vec3 world) {
    engine().input().PushTap(glm::vec2(camera->WorldToScreenPoint(world)));
  }

  engine::PreferenceStore& prefs() { return engine::Application::Get().prefs(); }

  engine::Camera* camera = nullptr;
  CameraAssistant* assistant = nullptr;
  TrickeryManager* manager = nullptr;
};

}  // namespace game_test
