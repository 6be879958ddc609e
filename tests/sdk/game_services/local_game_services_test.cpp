#include "sdk/game_services/local_game_services.h"

#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/application.h"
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

TEST_F(LocalGameServicesTest, ReadOrCommitOnAHandleNeverOpenedOrAlreadyCommittedIsRefused) {
  sdk::LocalGameServices& services = StartAs(kAnn);
  std::vector<std::string> answers;
  auto read = [&](const sdk::SavedGameMetadata& game) {
    services.Read(game, [&](sdk::SavedGameStatus s, const sdk::SavedGameBytes&) {
      answers.push_back(std::string("read ") + sdk::ToString(s));
    });
  };
  auto commit = [&](const sdk::SavedGameMetadata& game) {
    services.Commit(game, sdk::SavedGameMetadataUpdate::Builder().WithDescription("d").Build(), {1},
                    [&](sdk::SavedGameStatus s, const sdk::SavedGameMetadata&) {
                      answers.push_back(std::string("commit ") + sdk::ToString(s));
                    });
  };
  const sdk::SavedGameMetadata neverOpened{"UserData", "", 0};
  read(neverOpened);
  commit(neverOpened);
  Step();
  const sdk::SavedGameMetadata game = Open(services, "UserData");
  read(game);  // asked while open: answers even though the commit below closes the handle
  commit(game);
  commit(game);
  read(game);
  Step();
  EXPECT_THAT(answers, ElementsAre("read bad input", "commit bad input", "read success",
                                   "commit success", "commit bad input", "read bad input"));
}

struct LocalSettingsCase {
  const char* name;
  nlohmann::json settings;
  bool signedIn;
  sdk::SavedGameStatus openStatus;
  bool scoreTaken;
};

class LocalGameServicesSettingsCases : public LocalGameServicesTest,
                                       public ::testing::WithParamInterface<LocalSettingsCase> {};

TEST_P(LocalGameServicesSettingsCases, RefusedSignInAndOfflineFailAsAServiceWould) {
  const LocalSettingsCase& c = GetParam();
  InstallApplication({{"gameServices", c.settings}});
  sdk::LocalGameServices& services = sdk::InstallLocalGameServices(
      engine(), dataFolder(), kAnn,
      sdk::LocalGameServicesSettings::From(engine().GetSystem<engine::Application>()->settings()));
  std::optional<bool> signedIn;
  std::optional<sdk::SignInStatus> automatic;
  services.AuthenticateAutomatically([&](sdk::SignInStatus s) { automatic = s; });
  services.Authenticate([&](bool answer) { signedIn = answer; });
  Step();
  EXPECT_EQ(signedIn, c.signedIn);
  EXPECT_EQ(automatic, c.signedIn ? sdk::SignInStatus::Success : sdk::SignInStatus::Refused);
  EXPECT_EQ(services.IsAuthenticated(), c.signedIn);

  std::optional<sdk::SavedGameStatus> opened;
  services.Open("UserData", sdk::DataSource::ReadCacheOrNetwork,
                sdk::ConflictStrategy::UseLongestPlaytime,
                [&](sdk::SavedGameStatus s, const sdk::SavedGameMetadata&) { opened = s; });
  std::optional<bool> taken;
  services.ReportScore(10, kBoard, [&](bool t) { taken = t; });
  Step();
  EXPECT_EQ(opened, c.openStatus);
  EXPECT_EQ(taken, c.scoreTaken);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, LocalGameServicesSettingsCases,
    ::testing::Values(
        LocalSettingsCase{"Default", nlohmann::json::object(), true, sdk::SavedGameStatus::Success,
                          true},
        LocalSettingsCase{"RefusedSignIn",
                          {{"refuseSignIn", true}},
                          false,
                          sdk::SavedGameStatus::AuthenticationError,
                          false},
        LocalSettingsCase{
            "Offline", {{"offline", true}}, false, sdk::SavedGameStatus::Timeout, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(LocalGameServicesTest, AnswersWaitForTheLatencyInRealTime) {
  sdk::LocalGameServices& services = sdk::InstallLocalGameServices(
      engine(), dataFolder(), kAnn, sdk::LocalGameServicesSettings{false, false, 0.5});
  std::optional<bool> signedIn;
  services.Authenticate([&](bool answer) { signedIn = answer; });
  Step(29);  // 29/60 s
  EXPECT_FALSE(signedIn);
  Step(2);
  EXPECT_EQ(signedIn, true);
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
