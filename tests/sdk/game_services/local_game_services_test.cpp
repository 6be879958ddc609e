#include "sdk/game_services/local_game_services.h"

#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/sdk/sdk_fixture.h"

namespace {

using ::testing::ElementsAre;

const sdk::LocalPlayer kAnn{"a", "Ann"};
const sdk::LocalPlayer kBea{"b", "Bea"};
const sdk::LocalPlayer kCal{"c", "Cal"};
constexpr const char* kBoard = "board_high_score";

class LocalGameServicesTest : public sdk_test::SdkTest {
 protected:
  // Starts the program as `player` (a new engine after the first time) and signs them in.
  sdk::LocalGameServices& StartAs(const sdk::LocalPlayer& player) {
    if (started_) Restart();
    started_ = true;
    sdk::LocalGameServices& services =
        sdk::InstallLocalGameServices(engine(), dataFolder(), player);
    services.Authenticate(nullptr);
    Step();
    return services;
  }

  sdk::SavedGameMetadata Open(sdk::LocalGameServices& services, const std::string& file) {
    std::optional<sdk::SavedGameStatus> status;
    sdk::SavedGameMetadata game;
    services.Open(file, sdk::DataSource::ReadCacheOrNetwork,
                  sdk::ConflictStrategy::UseLongestPlaytime,
                  [&](sdk::SavedGameStatus s, const sdk::SavedGameMetadata& g) {
                    status = s;
                    game = g;
                  });
    Step();
    EXPECT_EQ(status, sdk::SavedGameStatus::Success);
    return game;
  }

  void Report(sdk::LocalGameServices& services, std::int64_t score) {
    std::optional<bool> taken;
    services.ReportScore(score, kBoard, [&](bool t) { taken = t; });
    Step();
    EXPECT_EQ(taken, true);
  }

 private:
  bool started_ = false;
};

TEST_F(LocalGameServicesTest, SavedGameSurvivesARestartByteForByte) {
  sdk::LocalGameServices* services = &StartAs(kAnn);
  sdk::SavedGameMetadata game = Open(*services, "UserData");
  EXPECT_EQ(game.description, "");  // never written

  const std::string text = "Ünïcödé ✓ 杯子 🎩";
  sdk::SavedGameBytes bytes(text.begin(), text.end());
  bytes.push_back(0);
  bytes.push_back(0xff);
  std::optional<sdk::SavedGameMetadata> written;
  services->Commit(game, sdk::SavedGameMetadataUpdate::Builder().WithDescription("first").Build(),
                   bytes, [&](sdk::SavedGameStatus status, const sdk::SavedGameMetadata& g) {
                     EXPECT_EQ(status, sdk::SavedGameStatus::Success);
                     written = g;
                   });
  Step();
  ASSERT_TRUE(written);
  EXPECT_EQ(written->description, "first");

  services = &StartAs(kAnn);
  game = Open(*services, "UserData");
  EXPECT_EQ(game.description, "first");
  sdk::SavedGameBytes read;
  services->Read(game, [&](sdk::SavedGameStatus status, const sdk::SavedGameBytes& data) {
    EXPECT_EQ(status, sdk::SavedGameStatus::Success);
    read = data;
  });
  Step();
  EXPECT_EQ(read, bytes);

  // An update that leaves the description unset keeps it; another player's saves are apart.
  services->Commit(game, sdk::SavedGameMetadataUpdate::Builder().Build(), {1, 2, 3}, nullptr);
  Step();
  EXPECT_EQ(Open(*services, "UserData").description, "first");
  EXPECT_EQ(Open(StartAs(kBea), "UserData").description, "");
}

TEST_F(LocalGameServicesTest, AnswersComeInALaterFrameAndNeedASignIn) {
  sdk::LocalGameServices& services = sdk::InstallLocalGameServices(engine(), dataFolder(), kAnn);
  std::vector<sdk::SavedGameStatus> statuses;
  auto record = [&](sdk::SavedGameStatus s, const sdk::SavedGameMetadata&) {
    statuses.push_back(s);
  };
  services.Open("UserData", sdk::DataSource::ReadCacheOrNetwork,
                sdk::ConflictStrategy::UseLongestPlaytime, record);
  std::optional<bool> signedIn;
  services.Authenticate([&](bool answer) { signedIn = answer; });
  EXPECT_TRUE(statuses.empty());
  EXPECT_FALSE(services.IsAuthenticated());
  Step();
  EXPECT_EQ(signedIn, true);
  EXPECT_TRUE(services.IsAuthenticated());

  services.Open("", sdk::DataSource::ReadCacheOrNetwork, sdk::ConflictStrategy::UseLongestPlaytime,
                record);
  Step();
  EXPECT_THAT(statuses, ElementsAre(sdk::SavedGameStatus::AuthenticationError,
                                    sdk::SavedGameStatus::BadInput));
}

TEST_F(LocalGameServicesTest, LeaderboardKeepsEachPlayersBestAcrossRestarts) {
  sdk::LocalGameServices* services = &StartAs(kAnn);
  Report(*services, 50);
  Report(*services, 30);
  Report(StartAs(kBea), 70);
  Report(StartAs(kCal), 50);
  services = &StartAs(kAnn);
  Report(*services, 40);

  services->ShowLeaderboard();
  ASSERT_NE(services->leaderboardScreen(), nullptr);
  EXPECT_THAT(
      services->leaderboardScreen()->lines,
      ElementsAre("Leaderboard", "1. Bea  70", "2. Ann  50", "2. Cal  50", "Your best: 50 (#2)"));
}

TEST_F(LocalGameServicesTest, LeaderboardScreenWithoutScores) {
  sdk::LocalGameServices& services = StartAs(kAnn);
  services.ShowLeaderboard();
  ASSERT_NE(services.leaderboardScreen(), nullptr);
  EXPECT_THAT(services.leaderboardScreen()->lines,
              ElementsAre("Leaderboard", "No scores yet", "Your best: no score yet"));
}

class LeaderboardScreenClosing : public LocalGameServicesTest,
                                 public ::testing::WithParamInterface<bool> {};

TEST_P(LeaderboardScreenClosing, ClosesOnATapAnywhereOrTheBackKey) {
  const bool byBackKey = GetParam();
  sdk::LocalGameServices& services = StartAs(kAnn);
  services.ShowLeaderboard();
  Step(2);
  ASSERT_NE(services.leaderboardScreen(), nullptr);
  if (byBackKey) {
    engine().input().PushKeyDown(engine::Key::Escape);
    Step();
  } else {
    Tap({600.f, 100.f});
  }
  Step();
  EXPECT_EQ(services.leaderboardScreen(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaderboardScreenClosing, ::testing::Values(false, true),
                         [](const auto& testInfo) { return testInfo.param ? "BackKey" : "Tap"; });

}  // namespace
