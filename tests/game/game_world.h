#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/register_types.h"
#include "engine/app/application.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/data/asset_database.h"
#include "engine/render/builtin_sprites.h"
#include "engine/storage/preference_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "framework/popup/popup_manager.h"
#include "game/icons/game_icons.h"
#include "game/score/end_popup.h"
#include "game/trickery/trickery_manager.h"
#include "sdk/ads/scripted_ads.h"
#include "sdk/game_services/scripted_game_services.h"
#include "services/ads/interstitial_ad_component.h"

namespace game_test {

inline constexpr const char* kLeaderboard = "board_high_score_test";
inline constexpr int kSettleFrames = 20;  // frames for a popup and its backdrop to settle

// The committed game scene over scripted ads and game services, with settings that carry the
// ad units and the leaderboard id, a data folder of its own and headless audio. `fill` decides
// whether the interstitial the scene requests at creation loads.
class GameWorld : public ::testing::Test {
 protected:
  explicit GameWorld(bool fill = true) {
    RegisterAllTypes();
    engine::EngineOptions options;
    options.assetRoot = "assets";  // tests run in the source folder
    options.seed = 7;
    engine_ = std::make_unique<engine::Engine>(options);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("shellgame-world-") + info->test_suite_name() + "-" +
                       info->name() + "-" + std::to_string(::getpid());
    std::replace(name.begin(), name.end(), '/', '-');
    data_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(data_);
    engine::Application::Install(
        *engine_,
        engine::Settings(
            nlohmann::json{{"preferenceKey", "world-test-key"},
                           {"ads",
                            {{"bannerAdUnitId", "ca-app-pub-0000000000000000/0000000001"},
                             {"interstitialAdUnitId", "ca-app-pub-0000000000000000/0000000002"}}},
                           {"gameServices", {{"leaderboard_high_score", kLeaderboard}}}}),
        data_);
    engine::InstallAudio(*engine_, {.headless = true});
    ads = &sdk::InstallScriptedAds(*engine_);
    ads->fill = fill;
    services = &sdk::InstallScriptedGameServices(*engine_);
    engine::AddUiSystem(*engine_);
    engine::AddBuiltInSprites(engine_->assets());
    AddGameIcons(engine_->assets());
    engine_->assets().LoadAllDataAssets();
    EXPECT_TRUE(engine_->scenes().LoadScene("Game"));
    manager = TrickeryManager::Instance();
    popups = PopupManager::Instance();
    Step(3);  // first frames; the interstitial's load has answered
  }
  ~GameWorld() override {
    engine_.reset();
    std::filesystem::remove_all(data_);
  }

  engine::Engine& engine() { return *engine_; }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      engine_->Step();
  }
  // A tap on the middle of a UI object's rect, then one frame.
  void Tap(const engine::SceneObject& object) {
    const auto corners =
        static_cast<const engine::RectTransform&>(object.transform()).GetWorldCorners();
    engine_->input().PushTap((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f);
    Step();
  }
  // GameOver, then the frames for the end popup and its backdrop to settle.
  EndPopup* OpenEndPopup() {
    manager->GameOver();
    Step(kSettleFrames);
    return dynamic_cast<EndPopup*>(popups->GetCurrentPopup());
  }
  engine::PreferenceStore& prefs() { return engine::Application::Get().prefs(); }

  std::unique_ptr<engine::Engine> engine_;
  std::filesystem::path data_;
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
