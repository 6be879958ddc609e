#include "sdk/game_services/local_game_services.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/ui/image.h"
#include "engine/ui/key_focus.h"
#include "engine/ui/text.h"
#include "sdk/common/overlay.h"
#include "sdk/game_services/leaderboard_screen.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using ::testing::ElementsAre;

// A screen box in pixels: x0, y0, x1, y1.
using Box = std::array<float, 4>;

// Corners 0 and 2 are the bottom-left and top-right ones, with y growing upwards, which gives the
// order x0, y0, x1, y1.
Box BoxOf(engine::SceneObject& object) {
  const auto corners = sdk::RectOf(object).GetWorldCorners();
  return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

// Gives a point to tap: a box from 600 to 700 across is hit at 650.
glm::vec2 Middle(engine::SceneObject& object) {
  const Box box = BoxOf(object);
  return {(box[0] + box[2]) * 0.5f, (box[1] + box[3]) * 0.5f};
}

// The comparisons are strict, so boxes that only share an edge do not overlap: one ending at y 100
// and one starting at y 100 count as apart.
bool Overlap(const Box& a, const Box& b) {
  return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

// The first object called `name` under the screen.
engine::SceneObject& Named(sdk::LeaderboardScreen& screen, const std::string& name) {
  for (engine::Transform* t : screen.sceneObject().GetComponentsInChildren<engine::Transform>()) {
    if (t->sceneObject().name == name) return t->sceneObject();
  }
  // ADD_FAILURE marks the test as failed but lets it run on, so the screen's own object is
  // returned to give the caller a valid reference.
  ADD_FAILURE() << "no " << name;
  return screen.sceneObject();
}

// Three ids over one data folder: the tests switch between them to see what is kept per player and
// what is shared.
const sdk::LocalPlayer kAnn{"a", "Ann"};
const sdk::LocalPlayer kBea{"b", "Bea"};
const sdk::LocalPlayer kCal{"c", "Cal"};
constexpr const char* kBoard = "board_high_score";

// Starts the program over and over on one data folder, so what one start stored is there for the
// next. The helpers step the engine themselves and return once their answer has arrived.
class LocalGameServicesTest : public sdk_test::SdkTest {
 protected:
  // Starts the program as `player` (a new engine after the first time) and signs them in.
  sdk::LocalGameServices& StartAs(const sdk::LocalPlayer& player) {
    // A restart replaces the engine that the earlier services were installed in, so a test must go
    // on with the reference returned here and drop the one from the start before.
    if (started_) Restart();
    started_ = true;
    sdk::LocalGameServices& services =
        sdk::InstallLocalGameServices(engine(), dataFolder(), player);
    // No callback is needed to sign in; the step after it lets the sign-in finish, so the services
    // come back ready for requests.
    services.Authenticate(nullptr);
    Step();
    return services;
  }

  // Returns the handle that Read and Commit ask for. A commit uses it up, so a test has to open
  // the game again before its next read or commit.
  sdk::SavedGameMetadata Open(sdk::LocalGameServices& services, const std::string& file) {
    // Starts empty so that a missing answer fails too: an empty optional does not equal Success.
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

  // Taken means that the score was accepted, not that it is a new best: a 30 reported after a 50
  // is taken as well.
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
  // The text has characters of several bytes, and the two bytes added after it are a zero, which
  // would end a C string, and 0xff, which never occurs in UTF-8. Storing the data as text could
  // lose or change this tail.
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

  // The new start leaves only the file to read from, and the game is opened afresh because the
  // commit has closed the earlier handle.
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
  // Asked before the sign-in, so it is answered with AuthenticationError even though the sign-in
  // requested right after it succeeds within the same step.
  services.Open("UserData", sdk::DataSource::ReadCacheOrNetwork,
                sdk::ConflictStrategy::UseLongestPlaytime, record);
  std::optional<bool> signedIn;
  services.Authenticate([&](bool answer) { signedIn = answer; });
  // Neither request may answer from inside its own call: nothing is recorded and nobody is signed
  // in until the engine steps.
  EXPECT_TRUE(statuses.empty());
  EXPECT_FALSE(services.IsAuthenticated());
  Step();
  EXPECT_EQ(signedIn, true);
  EXPECT_TRUE(services.IsAuthenticated());

  // Now signed in, so the empty file name is what gets refused, with BadInput instead of
  // AuthenticationError.
  services.Open("", sdk::DataSource::ReadCacheOrNetwork, sdk::ConflictStrategy::UseLongestPlaytime,
                record);
  Step();
  EXPECT_THAT(statuses, ElementsAre(sdk::SavedGameStatus::AuthenticationError,
                                    sdk::SavedGameStatus::BadInput));
}

TEST_F(LocalGameServicesTest, ReadOrCommitOnAHandleNeverOpenedOrAlreadyCommittedIsRefused) {
  sdk::LocalGameServices& services = StartAs(kAnn);
  // Reads and commits write to one list, so the order of answers between the two kinds is checked
  // along with each status.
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
  // Built by hand with the name of a real saved game: the name alone does not make a handle, and
  // both requests are refused.
  const sdk::SavedGameMetadata neverOpened{"UserData", "", 0};
  read(neverOpened);
  commit(neverOpened);
  Step();
  const sdk::SavedGameMetadata game = Open(services, "UserData");
  read(game);  // asked while open: answers even though the commit below closes the handle
  // The first commit succeeds and closes the handle, so the second commit and the read after it
  // get bad input. All four requests are made before the step, which shows that the handle closes
  // when the commit is asked for and not when it is answered.
  commit(game);
  commit(game);
  read(game);
  Step();
  EXPECT_THAT(answers, ElementsAre("read bad input", "commit bad input", "read success",
                                   "commit success", "commit bad input", "read bad input"));
}

// One content of the "gameServices" settings section, with the answers expected under it.
struct LocalSettingsCase {
  const char* name;
  nlohmann::json settings;
  bool signedIn;
  sdk::SavedGameStatus openStatus;
  bool scoreTaken;
};

// The fixture is not a parameterized one, so the parameter is mixed in through WithParamInterface.
class LocalGameServicesSettingsCases : public LocalGameServicesTest,
                                       public ::testing::WithParamInterface<LocalSettingsCase> {};

TEST_P(LocalGameServicesSettingsCases, RefusedSignInAndOfflineFailAsAServiceWould) {
  const LocalSettingsCase& c = GetParam();
  // Has to come first: the services' settings are read back out of the application installed here.
  InstallApplication({{"gameServices", c.settings}});
  sdk::LocalGameServices& services = sdk::InstallLocalGameServices(
      engine(), dataFolder(), kAnn,
      sdk::LocalGameServicesSettings::From(engine().GetSystem<engine::Application>()->settings()));
  std::optional<bool> signedIn;
  std::optional<sdk::SignInStatus> automatic;
  // Both ways to sign in are asked in the same frame and must agree. The automatic one reports
  // Refused when offline too, so only the status of a later Open tells the cases apart: Timeout
  // when offline, AuthenticationError when the sign-in was refused.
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

// The last argument names each test after its case; googletest takes only letters, digits and
// underscores there.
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
  // Tests that no answer has come yet, not that the answer was no: the optional is still empty.
  // After 29 frames 0.483 s have passed and after 31 frames 0.517 s, which leaves out frame 30,
  // where the sum lands on the 0.5 s limit itself.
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
  // Ann has now reported 50, 30 and 40, and her 50 stands. Cal has 50 as well, so both are ranked
  // 2 behind Bea's 70, and Ann's own line shows the shared rank.
  Report(*services, 40);

  services->ShowLeaderboard();
  ASSERT_NE(services->leaderboardScreen(), nullptr);
  EXPECT_THAT(
      services->leaderboardScreen()->lines,
      ElementsAre("LEADERBOARD", "1. Bea  70", "2. Ann  50", "2. Cal  50", "Your best: 50 (#2)"));
}

TEST_F(LocalGameServicesTest, LeaderboardScreenWithoutScores) {
  sdk::LocalGameServices& services = StartAs(kAnn);
  services.ShowLeaderboard();
  ASSERT_NE(services.leaderboardScreen(), nullptr);
  EXPECT_THAT(services.leaderboardScreen()->lines,
              ElementsAre("LEADERBOARD", "No scores yet", "Your best: no score yet"));
}

// The ways out of the leaderboard screen: a tap anywhere, the back key, its close button, Enter.
class LeaderboardScreenClosing : public LocalGameServicesTest,
                                 public ::testing::WithParamInterface<std::string> {};

// Each way out starts from a freshly shown screen and must leave leaderboardScreen() null.
TEST_P(LeaderboardScreenClosing, ClosesOnATapTheBackKeyItsCloseButtonOrEnter) {
  sdk::LocalGameServices& services = StartAs(kAnn);
  services.ShowLeaderboard();
  Step(2);
  ASSERT_NE(services.leaderboardScreen(), nullptr);
  if (GetParam() == "BackKey") {
    // The key is looked at after a single step, in the frame that received it, since GetKeyDown
    // tells of a press in the current frame only.
    engine().input().PushKeyDown(engine::Key::Escape);
    Step();
    EXPECT_FALSE(engine().input().GetKeyDown(engine::Key::Escape))
        << "taken: nothing beneath sees it";
  } else if (GetParam() == "Enter") {
    engine::AddKeyFocus(engine());  // Enter presses the screen's default control, its close button
    engine().input().PushKeyDown(engine::Key::Enter);
    Step();
  } else if (GetParam() == "Tap") {
    // Near the bottom of the window, far from the close button in the top-right corner, so it is
    // the tap anywhere that closes the screen.
    Tap({600.f, 100.f});
  } else {
    Tap(Middle(Named(*services.leaderboardScreen(), "Close")));
  }
  Step();
  EXPECT_EQ(services.leaderboardScreen(), nullptr);
}

// The parameter doubles as the test's name, so a new way needs a name of letters and digits.
INSTANTIATE_TEST_SUITE_P(Ways, LeaderboardScreenClosing,
                         ::testing::Values("Tap", "BackKey", "CloseButton", "Enter"),
                         [](const auto& testInfo) { return testInfo.param; });

// At the smallest window, the default one and wide ones: the screen hides the game entirely,
// and its lines, its close button and its "tap to close" line stand on screen, apart and
// readable.
class LeaderboardScreenLayout : public LocalGameServicesTest,
                                public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(LeaderboardScreenLayout, OpaqueAndNothingOverlaps) {
  // The window gets its size before the screen is built; fitting an open screen to a new size is
  // tested separately.
  engine().screen().Resize(GetParam().x, GetParam().y);
  sdk::LocalGameServices& services = StartAs(kAnn);
  // Seven digits make the score lines long, which puts the width check below to use.
  Report(services, 1234567);
  services.ShowLeaderboard();
  Step(2);
  sdk::LeaderboardScreen* screen = services.leaderboardScreen();
  ASSERT_NE(screen, nullptr);
  // The first child is the backdrop; with an alpha of 1 nothing of the game shows through it.
  const auto* scrim = screen->transform().GetChild(0)->sceneObject().GetComponent<engine::Image>();
  ASSERT_NE(scrim, nullptr);
  EXPECT_EQ(scrim->color.a, 1.f);

  std::vector<std::pair<std::string, Box>> parts;
  for (const engine::Text* text : screen->sceneObject().GetComponentsInChildren<engine::Text>()) {
    parts.emplace_back(text->text, BoxOf(text->sceneObject()));
    // A line's text must fit across its rect at a glyph width of 0.6 of its drawn size, and be
    // drawn large enough to read.
    const float drawnSize = text->fontSize * text->transform().lossyScale().y;
    // Font sizes are in the screen's own units, so the scale is applied before comparing with
    // pixels: size 40 at scale 0.5 is drawn at 20, and the 12 characters of "tap to close" then
    // need 0.6 * 20 * 12 = 144 pixels.
    EXPECT_LE(0.6f * drawnSize * static_cast<float>(text->text.size()),
              parts.back().second[2] - parts.back().second[0])
        << text->text;
    EXPECT_GE(drawnSize, 13.f) << text->text;
  }
  std::vector<std::string> texts;
  for (const auto& [text, box] : parts) {
    texts.push_back(text);
    // The whole box has to be inside the window, not just its middle.
    EXPECT_TRUE(box[0] >= 0.f && box[1] >= 0.f && box[2] <= static_cast<float>(GetParam().x) &&
                box[3] <= static_cast<float>(GetParam().y))
        << text;
  }
  EXPECT_THAT(texts, ::testing::Contains("tap to close"));
  EXPECT_THAT(texts, ::testing::Contains("CLOSE"));
  const Box close = BoxOf(Named(*screen, "Close"));
  for (std::size_t i = 0; i < parts.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      // The CLOSE label lies on its own button and would count as a clash, so it is left out here.
      // The other texts are compared with the button's whole box below, which is stricter than
      // comparing them with its label.
      if (parts[i].first == "CLOSE" || parts[j].first == "CLOSE") continue;
      EXPECT_FALSE(Overlap(parts[i].second, parts[j].second))
          << parts[i].first << " / " << parts[j].first;
    }
    if (parts[i].first != "CLOSE") {
      EXPECT_FALSE(Overlap(parts[i].second, close)) << parts[i].first << " under the close button";
    }
  }
}

// Turned while open, the screen is fitted to the new shape: it still covers the window and
// its close button stays in the top-right corner.
TEST_F(LocalGameServicesTest, LeaderboardScreenFollowsATurnedWindow) {
  sdk::LocalGameServices& services = StartAs(kAnn);
  services.ShowLeaderboard();
  Step(2);
  ASSERT_NE(services.leaderboardScreen(), nullptr);
  // The screen is already open in the upright default window, so a single step has to refit it.
  engine().screen().Resize(1280, 720);
  Step();
  sdk::LeaderboardScreen& screen = *services.leaderboardScreen();
  const Box backdrop = BoxOf(screen.transform().GetChild(0)->sceneObject());
  EXPECT_NEAR(backdrop[2], 1280.f, 0.01f);
  EXPECT_NEAR(backdrop[3], 720.f, 0.01f);
  const Box close = BoxOf(Named(screen, "Close"));
  EXPECT_LE(close[2], 1280.f);
  // With the bounds around it, this keeps the button within the rightmost 280 pixels and, by the
  // height checks below, the top 120.
  EXPECT_GT(close[0], 1000.f);
  EXPECT_LE(close[3], 720.f);
  EXPECT_GT(close[1], 600.f);
}

INSTANTIATE_TEST_SUITE_P(Windows, LeaderboardScreenLayout,
                         ::testing::Values(glm::ivec2(360, 640), glm::ivec2(720, 1280),
                                           glm::ivec2(1280, 720), glm::ivec2(1920, 1080),
                                           glm::ivec2(720, 1600)),
                         [](const auto& window) {
                           // Gives names such as 360x640, which show the failing window at a
                           // glance.
                           return std::to_string(window.param.x) + "x" +
                                  std::to_string(window.param.y);
                         });

}  // namespace
