// The daily challenge in the committed game scene: the Daily control, the day's seed, the day's
// best kept apart and shown on the end popup, and "copy result".
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/boot.h"
#include "engine/app/clipboard.h"
#include "engine/ui/rect_transform.h"
#include "framework/popup/popup_manager.h"
#include "game/daily/daily_caption.h"
#include "game/daily/daily_result_ui.h"
#include "game/daily/daily_start.h"
#include "game/score/end_popup.h"
#include "game/trickery/trickery_manager.h"
#include "sdk/ads/scripted_ads.h"
#include "services/game_services/daily_scores.h"
#include "services/game_services/google_play_manager.h"
#include "tests/support/temp_folder.h"

namespace {

using State = TrickeryManager::state;
constexpr const char* kDay = "2026-12-24";
constexpr int kSettleFrames = 20;

// The game scene over the local game services (in a data folder of its own) with the Daily
// control's day fixed to kDay and the engine seeded with `seed`.
class DailyWorld {
 public:
  explicit DailyWorld(std::uint32_t seed = 7) {
    BootOptions boot;
    boot.assetRoot = "assets";  // tests run in the source folder
    boot.seed = seed;
    boot.settings = engine::Settings(
        nlohmann::json{{"preferenceKey", "daily-test-key"},
                       {kDailyDaySetting, kDay},
                       {"ads",
                        {{"bannerAdUnitId", "ca-app-pub-0000000000000000/0000000001"},
                         {"interstitialAdUnitId", "ca-app-pub-0000000000000000/0000000002"}}}});
    boot.dataFolder = data_.Path();
    boot.scene = "Game";
    boot.installBackends = [](engine::Engine& engine) { sdk::InstallScriptedAds(engine); };
    std::string error;
    world_ = Boot(boot, error);
    if (!world_) throw std::runtime_error("the game scene did not boot: " + error);
    GooglePlayManager::Init();
    manager = TrickeryManager::Instance();
    Step(3);
  }
  ~DailyWorld() { world_.reset(); }  // before its data folder goes

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      world_->Frame();
  }
  void Tap(const engine::SceneObject& object) {
    const auto corners =
        static_cast<const engine::RectTransform&>(object.transform()).GetWorldCorners();
    world_->engine().input().PushTap((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f);
    Step();
  }
  // The score's caption in the top bar.
  const engine::Text& ScoreCaption() {
    auto* root = world_->engine().scenes().activeScene().FindRoot("Canvas");
    auto* caption = root ? root->GetComponentInChildren<DailyCaption>() : nullptr;
    if (!caption || !caption->label) throw std::runtime_error("no daily caption in the scene");
    return *caption->label;
  }
  engine::SceneObject& DailyControl() {
    for (const auto& ui : manager->WaitUIs) {
      if (auto* found = ui->GetComponentInChildren<ButtonDailyStart>()) return found->sceneObject();
    }
    throw std::runtime_error("no Daily control in the scene");
  }
  void StepUntil(State state) {
    for (int frame = 0; frame < 3000 && manager->State() != state; ++frame)
      Step();
    ASSERT_EQ(manager->State(), state);
  }
  // Where the cups stand once the player may pick, and the cup hiding the ball.
  std::vector<float> CupsAtGuess() {
    StepUntil(State::Guess);
    std::vector<float> at;
    for (int cup = 0; cup < manager->cupCount; ++cup)
      at.push_back(manager->cups[static_cast<std::size_t>(cup)]->transform().position().x);
    at.push_back(static_cast<float>(manager->answerCup));
    return at;
  }
  DailyResultUI* EndOfGame(int score) {
    manager->score = score;
    manager->GameOver();
    Step(kSettleFrames);
    auto* popup = PopupManager::Instance()->GetCurrentPopup();
    return popup ? popup->GetComponent<DailyResultUI>() : nullptr;
  }

  TrickeryManager* manager = nullptr;

 private:
  testing_support::TempFolder data_;
  std::unique_ptr<World> world_;
};

TEST(DailyGame, TheDailyControlPlaysTheDaysGameWhateverTheRunsSeed) {
  std::vector<float> first;
  {
    DailyWorld world(1);
    world.Tap(world.DailyControl());
    EXPECT_EQ(world.manager->dailyDay, kDay);
    first = world.CupsAtGuess();
  }
  DailyWorld world(99);
  world.Tap(world.DailyControl());
  EXPECT_EQ(world.CupsAtGuess(), first);
}

// While a daily game runs the top bar says so; after giving up, the next game is a free one.
TEST(DailyGame, TheScoreCaptionNamesTheDailyGameWhileItRuns) {
  DailyWorld world;
  EXPECT_EQ(world.ScoreCaption().text, "SCORE");
  world.Tap(world.DailyControl());
  world.Step();
  EXPECT_EQ(world.ScoreCaption().text, "DAILY SCORE");
  world.EndOfGame(0);
  world.manager->ResetGame();
  PopupManager::Instance()->Close();
  world.Step(kSettleFrames);
  EXPECT_EQ(world.ScoreCaption().text, "SCORE");
}

TEST(DailyGame, TheControlStartsOnlyAFreshGame) {
  DailyWorld world;
  world.manager->OnClickGameStart();
  world.StepUntil(State::Guess);
  world.manager->OnSelect(world.manager->answerCup);
  world.StepUntil(State::Item);
  world.manager->GetItem(ItemTypeEnum::Speed, 100);
  world.Step(kSettleFrames);
  ASSERT_EQ(world.manager->State(), State::Wait);
  EXPECT_FALSE(world.DailyControl().GetComponent<engine::Button>()->interactable());

  world.Tap(world.DailyControl());
  EXPECT_EQ(world.manager->State(), State::Wait);
  EXPECT_TRUE(world.manager->dailyDay.empty());
}

TEST(DailyGame, TheEndPopupShowsTheDaysBestBesideTheBestAndCopiesTheResult) {
  DailyWorld world;
  world.manager->dailyDay = kDay;
  DailyResultUI* end = world.EndOfGame(4200);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->bests->text, "BEST 4200   DAILY BEST 4200");
  ASSERT_TRUE(end->copyButton->sceneObject().activeInHierarchy());

  world.Tap(end->copyButton->sceneObject());
  EXPECT_EQ(engine::Clipboard::Get().Text(), "Shell Game daily 2026-12-24: 4200");
  EXPECT_EQ(end->copyLabel->text, "COPIED!");
  EXPECT_EQ(DailyScores::Best(kDay), 4200);
}

TEST(DailyGame, AWorseDailyGameKeepsTheDaysBestAndAFreeGameShowsNoDay) {
  DailyWorld world;
  world.manager->dailyDay = kDay;
  world.EndOfGame(4200);
  world.manager->ResetGame();
  EXPECT_TRUE(world.manager->dailyDay.empty());  // the next game is a free one
  PopupManager::Instance()->Close();
  world.Step(kSettleFrames);

  world.manager->dailyDay = kDay;
  DailyResultUI* end = world.EndOfGame(900);
  EXPECT_EQ(end->bests->text, "BEST 4200   DAILY BEST 4200");
  world.Tap(end->copyButton->sceneObject());
  EXPECT_EQ(engine::Clipboard::Get().Text(), "Shell Game daily 2026-12-24: 900");
  world.manager->ResetGame();
  PopupManager::Instance()->Close();
  world.Step(kSettleFrames);

  DailyResultUI* free = world.EndOfGame(9000);
  EXPECT_EQ(free->bests->text, "BEST 9000");
  EXPECT_FALSE(free->copyButton->sceneObject().activeInHierarchy());
  EXPECT_EQ(DailyScores::Best(kDay), 4200);
}

// The games of one player in order; each ends at `score`, after a give-up unless it continues
// the game before. The popup shows `note`, or nothing when it is empty.
struct EndedGame {
  bool daily;
  bool continues;
  int score;
  const char* note;
};

TEST(DailyGame, TheEndPopupSaysWhenTheGameBeatTheBestStoredBeforeIt) {
  const EndedGame games[] = {
      {false, false, 0, ""},  // nothing to beat at 0
      {false, false, 500, "NEW BEST!"},
      {false, false, 500, ""},  // level with the best
      {false, false, 300, ""},
      {false, true, 300, ""},                 // continued, still under
      {false, true, 700, "NEW BEST!"},        // continued past the best
      {false, true, 700, "NEW BEST!"},        // beaten at an earlier end of this game
      {true, false, 200, "NEW DAILY BEST!"},  // the day's first
      {true, false, 100, ""},
      {true, false, 900, "NEW BEST!"},  // both bests; the all-time one is named
  };
  DailyWorld world;
  for (const EndedGame& game : games) {
    SCOPED_TRACE(std::string(game.daily ? "daily " : "free ") + std::to_string(game.score));
    if (!game.continues) {
      world.manager->ResetGame();
      PopupManager::Instance()->Close();
      world.Step(kSettleFrames);
      if (game.daily) world.manager->dailyDay = kDay;
    }
    DailyResultUI* end = world.EndOfGame(game.score);
    ASSERT_NE(end, nullptr);
    ASSERT_NE(end->newBest, nullptr);
    const bool shown = end->newBest->sceneObject().activeInHierarchy();
    EXPECT_EQ(shown ? end->newBest->text : "", game.note);
  }
}

}  // namespace
