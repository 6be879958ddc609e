#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "app/boot.h"
#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/storage/preference_store.h"
#include "engine/ui/rect_transform.h"
#include "framework/popup/popup_manager.h"
#include "game/score/end_popup.h"
#include "game/trickery/trickery_manager.h"
#include "sdk/ads/scripted_ads.h"
#include "sdk/game_services/scripted_game_services.h"
#include "services/ads/interstitial_ad_component.h"
#include "services/game_services/google_play_manager.h"
#include "tests/support/temp_folder.h"

namespace game_test {

inline constexpr const char* kLeaderboard = "board_high_score_test";
inline constexpr int kSettleFrames = 20;  // frames for a popup and its backdrop to settle

// The committed game scene over scripted ads and game services, with settings that carry the
// ad units and the leaderboard id, a data folder of its own and headless audio. `fill` decides
// whether the interstitial the scene requests at creation loads. Another `scene` opens instead
// of the game scene, after `beforeScene` (none: skipped) ran with the backends in.
class GameWorld : public ::testing::Test {
 protected:
  explicit GameWorld(bool fill = true, const std::string& scene = "Game",
                     std::function<void(engine::Engine&)> beforeScene = nullptr) {
    BootOptions boot;
    boot.assetRoot = "assets";  // tests run in the source folder
    boot.seed = 7;
    boot.settings = engine::Settings(
        nlohmann::json{{"preferenceKey", "world-test-key"},
                       {"ads",
                        {{"bannerAdUnitId", "ca-app-pub-0000000000000000/0000000001"},
                         {"interstitialAdUnitId", "ca-app-pub-0000000000000000/0000000002"}}},
                       {"gameServices", {{"leaderboard_high_score", kLeaderboard}}}});
    boot.dataFolder = data_.Path();
    boot.scene = scene;
    boot.installBackends = [&](engine::Engine& engine) {
      ads = &sdk::InstallScriptedAds(engine);
      ads->fill = fill;
      services = &sdk::InstallScriptedGameServices(engine);
      if (beforeScene) beforeScene(engine);
    };
    std::string error;
    world_ = Boot(boot, error);
    if (!world_) throw std::runtime_error("the scene " + scene + " did not boot: " + error);
    if (scene != "Game") return;
    // What the start-up scene does before the game scene opens.
    GooglePlayManager::Init();
    manager = TrickeryManager::Instance();
    popups = PopupManager::Instance();
    Step(3);  // first frames; the interstitial's load has answered
  }
  ~GameWorld() override { world_.reset(); }  // before its data folder goes

  engine::Engine& engine() { return world_->engine(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      world_->Frame();
  }
  // A tap on the middle of a UI object's rect, then one frame.
  void Tap(const engine::SceneObject& object) {
    const auto corners =
        static_cast<const engine::RectTransform&>(object.transform()).GetWorldCorners();
    engine().input().PushTap((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f);
    Step();
  }
  // GameOver, then the frames for the end popup and its backdrop to settle.
  EndPopup* OpenEndPopup() {
    manager->GameOver();
    Step(kSettleFrames);
    return dynamic_cast<EndPopup*>(popups->GetCurrentPopup());
  }
  engine::PreferenceStore& prefs() { return engine::Application::Get().prefs(); }

  std::unique_ptr<World> world_;
  testing_support::TempFolder data_;
  sdk::ScriptedAds* ads = nullptr;
  sdk::ScriptedGameServices* services = nullptr;
  TrickeryManager* manager = nullptr;
  PopupManager* popups = nullptr;
};

// The same world with no interstitial to show.
class GameWorldWithoutAds : public GameWorld {
 protected:
  GameWorldWithoutAds() : GameWorld(false) {}
};

}  // namespace game_test
