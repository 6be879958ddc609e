// The committed game scene: what the manager needs is in place, and a turn plays through the
// real input path (a tap on the start control, a tap on a cup).
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "app/boot.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/data/asset_database.h"
#include "engine/render/camera.h"
#include "engine/render/collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/trickery/trickery_manager.h"
#include "tests/support/temp_folder.h"

namespace {

using State = TrickeryManager::state;

class GameScene : public ::testing::Test {
 protected:
  GameScene() {
    BootOptions boot;
    boot.assetRoot = "assets";  // tests run in the source folder
    boot.settings = engine::Settings(nlohmann::json{{"preferenceKey", "scene-test-key"}});
    boot.dataFolder = data_.Path();
    boot.scene = "Game";
    boot.installBackends = [](engine::Engine& engine) {
      engine.GetSystem<engine::AudioSystem>()->recording = true;
    };
    std::string error;
    world_ = Boot(boot, error);
    if (!world_) throw std::runtime_error("the game scene did not boot: " + error);
    engine_ = &world_->engine();
    manager = TrickeryManager::Instance();
  }
  ~GameScene() override { world_.reset(); }  // before its data folder goes

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      world_->Frame();
  }
  int StepUntil(State wanted) {
    for (int frames = 0; frames < 2000; ++frames) {
      if (manager->State() == wanted) return frames;
      Step();
    }
    return -1;
  }
  engine::Transform& TapTarget(int cup) {
    const auto& children = manager->cups[static_cast<std::size_t>(cup)]->children();
    for (const auto& child : children) {
      if (child->GetComponent<engine::Collider>()) return child->transform();
    }
    ADD_FAILURE() << "cup " << cup << " has no tap target";
    return manager->cups[static_cast<std::size_t>(cup)]->transform();
  }

  std::unique_ptr<World> world_;
  engine::Engine* engine_ = nullptr;
  testing_support::TempFolder data_;
  TrickeryManager* manager = nullptr;
};

TEST_F(GameScene, HoldsWhatTheManagerNeeds) {
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->State(), State::Wait);
  ASSERT_GE(manager->cups.size(), 5u);
  ASSERT_GE(manager->ball.size(), 5u);
  for (int i = 0; i < 5; ++i)
    TapTarget(i);

  const char* colours[] = {"red", "green", "blue", "yellow", "white"};
  for (std::size_t i = 0; i < 5; ++i) {
    ASSERT_TRUE(manager->ball[i]);
    const auto* sprite = manager->ball[i]->GetComponentInChildren<engine::SpriteRenderer>(true);
    ASSERT_NE(sprite, nullptr);
    ASSERT_TRUE(sprite->sprite);
    EXPECT_EQ(sprite->sprite.Get(),
              engine_->assets().Load<engine::Sprite>(std::string("sprites/ball_") + colours[i]));
  }
  ASSERT_TRUE(manager->camAssistant);
  EXPECT_EQ(manager->camAssistant->Cam(), engine::Camera::main());
  EXPECT_FALSE(manager->WaitUIs.empty());
  EXPECT_FALSE(manager->ItemUIs.empty());
  ASSERT_TRUE(manager->descText);
  EXPECT_FALSE(manager->descText->sceneObject().activeSelf());
}

TEST_F(GameScene, TurnPlaysFromTheStartControlToTheItemOffer) {
  Step();
  // The start control sits at the bottom centre of the 720 x 1280 screen.
  engine_->input().PushTap({360.f, 120.f});
  Step();
  ASSERT_EQ(manager->State(), State::Next);
  // The click's frame starts the turn, so it is the first of the 1.5 s + 10 x 0.5 s.
  EXPECT_EQ(1 + StepUntil(State::Guess), 90 + 300);

  const engine::Camera* camera = manager->camAssistant->Cam();
  engine_->input().PushTap(
      glm::vec2(camera->WorldToScreenPoint(TapTarget(manager->answerCup).position())));
  Step();
  ASSERT_EQ(manager->State(), State::Open);
  EXPECT_EQ(StepUntil(State::Item), 102);
  for (const auto& ui : manager->ItemUIs)
    EXPECT_TRUE(ui->activeInHierarchy());

  // The turn's effects; the music is the start-up scene's to start, not this scene's.
  std::vector<std::string> clips;
  for (const engine::AudioStart& start : engine_->GetSystem<engine::AudioSystem>()->startRecord())
    clips.push_back(start.clip);
  EXPECT_EQ(std::find(clips.begin(), clips.end(), "bgm"), clips.end());
  for (const char* effect : {"popup_open", "cup_putontable", "cup_shuffle"})
    EXPECT_NE(std::find(clips.begin(), clips.end(), effect), clips.end()) << effect;
}

}  // namespace
