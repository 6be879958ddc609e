#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_types.h"
#include "engine/ui/ui_system.h"
#include "sdk/register_types.h"
#include "tests/support/temp_folder.h"

namespace sdk_test {

// A fresh engine per test (1/60 s a frame, a 720x1280 screen) with the UI system, and a data
// folder of its own that the test's end removes.
class SdkTest : public ::testing::Test {
 protected:
  SdkTest() {
    engine::RegisterUiTypes();
    sdk::RegisterSdkTypes();
    engine_ = std::make_unique<engine::Engine>();
    engine::AddUiSystem(*engine_);
  }
  engine::Engine& engine() { return *engine_; }
  const std::filesystem::path& dataFolder() const { return dataFolder_.Path(); }

  // A new engine in place of the old one: what a restart of the program keeps is on disk.
  void Restart() {
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>();
    engine::AddUiSystem(*engine_);
  }

  // With a preference key of its own unless the settings give one.
  engine::Application& InstallApplication(nlohmann::json settings) {
    if (!settings.contains("preferenceKey")) settings["preferenceKey"] = "sdk-test-key";
    return engine::Application::Install(*engine_, engine::Settings(std::move(settings)),
                                        dataFolder());
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      engine_->Step();
  }
  void Tap(glm::vec2 screenPoint) {
    engine_->input().PushTap(screenPoint);
    Step();
  }

  // A full-screen button of the game's own, under every overlay; its clicks count in gameClicks.
  engine::Button* AddGameButton() {
    engine::SceneObject* canvas = engine_->scenes().activeScene().CreateObject(
        "Game canvas", std::make_unique<engine::RectTransform>());
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    engine::SceneObject* button = engine_->scenes().activeScene().CreateObject(
        "Game button", std::make_unique<engine::RectTransform>());
    button->transform().SetParent(&canvas->transform(), false);
    auto& rect = static_cast<engine::RectTransform&>(button->transform());
    rect.SetAnchorMin({0.f, 0.f});
    rect.SetAnchorMax({1.f, 1.f});
    rect.SetSizeDelta({0.f, 0.f});
    button->AddComponent<engine::Image>();
    auto* control = button->AddComponent<engine::Button>();
    control->onClick.AddListener([this] { ++gameClicks; });
    return control;
  }
  int gameClicks = 0;

  // The centre of an object's rect in screen pixels.
  static glm::vec2 CenterOf(engine::SceneObject& object) {
    const auto corners = static_cast<engine::RectTransform&>(object.transform()).GetWorldCorners();
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
  }

 private:
  testing_support::TempFolder dataFolder_;  // outlives the engine
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace sdk_test
