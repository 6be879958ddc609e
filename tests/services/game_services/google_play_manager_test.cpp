/*
 * Drives the leaderboard and saved-game manager against a scripted backend and, for a round trip
 * over a restart, the local SQLite one. The scripted backend records its requests as text and the
 * callbacks append to the same list, so one comparison covers what was asked, what was answered
 * and in which order. The manager is used through static calls and holds the open save between
 * them, so tests also look at loadedData and clear the list before the part they measure.
 */
#include "services/game_services/google_play_manager.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/game_services/local_game_services.h"
#include "sdk/game_services/scripted_game_services.h"
#include "tests/services/services_fixture.h"

namespace sdk {
// GoogleTest finds this function by argument-dependent lookup, so it has to stand in the enum's
// own namespace. Failures then print the status text instead of a number.
void PrintTo(SavedGameStatus status, std::ostream* os) {
  *os << ToString(status);
}
}  // namespace sdk

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kReport = std::string("ReportScore ") + services_test::kLeaderboard + " 42";

// The scripted services after the game's start-up Init(), its answers in, requests cleared.
// Callbacks write themselves into the same request list, so their place in it shows.
class GooglePlayManagerTest : public services_test::ServicesTest {
 protected:
  GooglePlayManagerTest() : services(sdk::InstallScriptedGameServices(engine())) {}

  // The flag is set first because Init makes the sign-in attempt. Two frames bring the answers in,
  // and clearing last leaves only the requests that the test itself causes.
  void Start(bool signedIn) {
    services.acceptSignIn = signedIn;
    GooglePlayManager::Init();
    Step(2);
    services.requests.clear();
  }

  // Takes the text by value, since the callback may run frames after the caller's argument is
  // gone.
  GooglePlayManager::Action Note(std::string what) {
    return [this, what] { services.requests.push_back(what); };
  }

  sdk::ScriptedGameServices& services;
};

TEST_F(GooglePlayManagerTest, InitAsksForTheAutomaticSignInEveryTimeAndForASignInOnlyWhenOut) {
  Start(false);
  // Start left the player signed out, so this further Init asks for a sign-in again.
  GooglePlayManager::Init();
  EXPECT_THAT(services.requests,
              ElementsAre("AuthenticateAutomatically", "Activate", "Authenticate"));

  services.requests.clear();
  // The state is changed on the backend itself, so the next Init finds a signed-in player and
  // leaves out Authenticate.
  services.signedIn = true;
  GooglePlayManager::Init();
  Step(2);
  EXPECT_THAT(services.requests, ElementsAre("AuthenticateAutomatically", "Activate"));
  EXPECT_TRUE(GooglePlayManager::IsLogin());
  EXPECT_TRUE(GooglePlayManager::CanSaveLoadPlatform());
}

// signedIn is the state that Start leaves, the two accept flags are the backend's later answers,
// and expected is the complete request list with the callbacks' entries in it.
struct LeaderboardCase {
  const char* name;
  bool signedIn;
  bool acceptSignIn;
  bool acceptScore;
  std::vector<std::string> expected;
};
// The test's name in place of the case's raw bytes.
void PrintTo(const LeaderboardCase& c, std::ostream* os) {
  *os << c.name;
}

class ShowLeaderBoardCases : public GooglePlayManagerTest,
                             public ::testing::WithParamInterface<LeaderboardCase> {};

TEST_P(ShowLeaderBoardCases, SignsInReportsThenShows) {
  const LeaderboardCase& c = GetParam();
  Start(c.signedIn);
  // Set after Start, which uses the same flag for the start-up sign-in. In the SignedOut case that
  // first sign-in is refused and the one made by ShowLeaderBoard accepted.
  services.acceptSignIn = c.acceptSignIn;
  services.acceptScores = c.acceptScore;
  GooglePlayManager::ShowLeaderBoard(42, Note("onSuccess"), Note("onFail"));
  Step(4);
  EXPECT_EQ(services.requests, c.expected);
}

// The success callback runs before the leaderboard is asked for. A refused sign-in or report ends
// the chain with onFail, so those two cases have no ShowLeaderboard.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowLeaderBoardCases,
    ::testing::Values(
        LeaderboardCase{"SignedIn", true, true, true, {kReport, "onSuccess", "ShowLeaderboard"}},
        LeaderboardCase{"SignedOut",
                        false,
                        true,
                        true,
                        {"Authenticate", kReport, "onSuccess", "ShowLeaderboard"}},
        LeaderboardCase{"SignInRefused", false, false, true, {"Authenticate", "onFail"}},
        LeaderboardCase{"ReportRefused", true, true, false, {kReport, "onFail"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(GooglePlayManagerTest, ShowLeaderBoardWithoutCallbacksStillShows) {
  Start(false);
  services.acceptSignIn = true;
  GooglePlayManager::ShowLeaderBoard(42, nullptr, nullptr);
  Step(3);
  EXPECT_THAT(services.requests, ElementsAre("Authenticate", kReport, "ShowLeaderboard"));
}

// No save is scripted, so the open yields an entry that was never written. The load then fails
// without a Read request and, unlike a failed read, keeps the handle.
TEST_F(GooglePlayManagerTest, LoadGameOnANeverWrittenSaveFailsWithoutReading) {
  Start(true);
  GooglePlayManager::LoadGame([this](const std::string&) { services.requests.push_back("loaded"); },
                              Note("onFail"));
  Step(3);
  EXPECT_THAT(services.requests, ElementsAre("Open UserData", "onFail"));
  ASSERT_TRUE(GooglePlayManager::loadedData());  // the handle stays open
  EXPECT_EQ(GooglePlayManager::loadedData()->filename, "UserData");
}

TEST_F(GooglePlayManagerTest, SaveSignsInAndOpensThenLoadOpensAgainBeforeReading) {
  Start(false);
  services.acceptSignIn = true;
  GooglePlayManager::SaveGame(
      "hello", "score 7",
      [this](const sdk::SavedGameMetadata& game) {
        services.requests.push_back("saved " + game.description);
      },
      Note("onSaveFail"));
  Step(4);
  EXPECT_FALSE(GooglePlayManager::loadedData());
  GooglePlayManager::LoadGame(
      [this](const std::string& text) { services.requests.push_back("loaded " + text); },
      Note("onLoadFail"));
  Step(3);
  // Once a commit or read is done, the handle is dropped and the start-up requests go out again
  // after the callback. That is why the load has to open the save a second time, and why both
  // halves end in AuthenticateAutomatically and Activate.
  EXPECT_THAT(services.requests,
              ElementsAre("Authenticate", "Open UserData", "Commit UserData", "saved score 7",
                          "AuthenticateAutomatically", "Activate", "Open UserData", "Read UserData",
                          "loaded hello", "AuthenticateAutomatically", "Activate"));
  EXPECT_FALSE(GooglePlayManager::loadedData());
}

TEST_F(GooglePlayManagerTest, OpenSaveWithTheHandleOpenAnswersAtOnce) {
  Start(true);
  GooglePlayManager::OpenSave(nullptr, nullptr);
  Step();
  ASSERT_TRUE(GooglePlayManager::loadedData());
  services.requests.clear();
  // No Step follows before the check: with a handle held, onSuccess runs inside the call and no
  // request goes out.
  GooglePlayManager::OpenSave(Note("onSuccess"), Note("onFail"));
  EXPECT_THAT(services.requests, ElementsAre("onSuccess"));
}

// A call made while an open is pending sends no request of its own. It shares the first one's
// answer, success or failure, and the callbacks run in the order of the calls.
TEST_F(GooglePlayManagerTest, LaterOpenWaitsForTheAnswerOfAPendingOne) {
  Start(true);
  GooglePlayManager::OpenSave(Note("first"), Note("first failed"));
  GooglePlayManager::OpenSave(Note("second"), Note("second failed"));
  Step(2);
  EXPECT_THAT(services.requests, ElementsAre("Open UserData", "first", "second"));

  services.requests.clear();
  // Init lets go of the handle opened above; with it still held, the next OpenSave would answer at
  // once and never meet the Timeout.
  GooglePlayManager::Init();
  Step(2);
  services.requests.clear();
  services.openStatus = sdk::SavedGameStatus::Timeout;
  GooglePlayManager::OpenSave(Note("first"), Note("first failed"));
  GooglePlayManager::OpenSave(Note("second"), Note("second failed"));
  Step(2);
  EXPECT_THAT(services.requests, ElementsAre("Open UserData", "first failed", "second failed"));
}

TEST_F(GooglePlayManagerTest, SaveThenLoadBeforeTheOpenAnswersBothComplete) {
  Start(true);
  // An existing save gives the load something to read even if its read comes before the commit.
  services.savedGames["UserData"] = {"score 3", {'o', 'l', 'd'}};
  GooglePlayManager::SaveGame(
      "new", "score 7",
      [this](const sdk::SavedGameMetadata& game) {
        services.requests.push_back("saved " + game.description);
      },
      Note("onSaveFail"));
  GooglePlayManager::LoadGame(
      [this](const std::string& text) { services.requests.push_back("loaded " + text); },
      Note("onLoadFail"));
  Step(4);
  // The order of commit and read is left open, so the loaded text may be the old or the new one.
  // Fixed are the single shared open, exactly one loaded answer and the description left in the
  // store.
  EXPECT_THAT(services.requests, ::testing::IsSupersetOf({"Open UserData", "Commit UserData",
                                                          "Read UserData", "saved score 7"}));
  EXPECT_EQ(std::count(services.requests.begin(), services.requests.end(), "Open UserData"), 1);
  EXPECT_EQ(std::count_if(services.requests.begin(), services.requests.end(),
                          [](const std::string& r) { return r.starts_with("loaded "); }),
            1);
  EXPECT_EQ(services.savedGames["UserData"].description, "score 7");
}

TEST_F(GooglePlayManagerTest, SaveWithAnEmptyDescriptionIsRefusedAtOnce) {
  Start(true);
  GooglePlayManager::SaveGame(
      "data", "", [this](const sdk::SavedGameMetadata&) { services.requests.push_back("saved"); },
      Note("onFail"));
  EXPECT_THAT(services.requests, ElementsAre("onFail"));
  // Stepping on shows that the refusal was final and no open or commit was merely delayed.
  Step(3);
  EXPECT_THAT(services.requests, ElementsAre("onFail"));
  // The index operator would insert the very entry whose absence is checked here, hence contains.
  EXPECT_FALSE(services.savedGames.contains("UserData"));
}

class FailureStatus : public GooglePlayManagerTest,
                      public ::testing::WithParamInterface<sdk::SavedGameStatus> {};

// The failed open reaches onFail through the save, no Commit follows, and without a handle a later
// call has to open afresh.
TEST_P(FailureStatus, FailedOpenStopsTheWriteAndLeavesNoHandle) {
  Start(true);
  services.openStatus = GetParam();
  GooglePlayManager::SaveGame("x", "d", nullptr, Note("onFail"));
  Step(3);
  EXPECT_THAT(services.requests, ElementsAre("Open UserData", "onFail"));
  EXPECT_FALSE(GooglePlayManager::loadedData());
}

TEST_P(FailureStatus, FailedReadReportsAndDropsTheHandle) {
  Start(true);
  // The save must exist, because a load of a never-written one fails before it reads. A failed
  // read then drops the handle and repeats the start-up requests, just as a successful one does.
  services.savedGames["UserData"] = {"d", {'x'}};
  services.readStatus = GetParam();
  GooglePlayManager::LoadGame([this](const std::string&) { services.requests.push_back("loaded"); },
                              Note("onFail"));
  Step(3);
  EXPECT_THAT(services.requests, ElementsAre("Open UserData", "Read UserData", "onFail",
                                             "AuthenticateAutomatically", "Activate"));
  EXPECT_FALSE(GooglePlayManager::loadedData());
}

INSTANTIATE_TEST_SUITE_P(Statuses, FailureStatus,
                         ::testing::Values(sdk::SavedGameStatus::Timeout,
                                           sdk::SavedGameStatus::InternalError,
                                           sdk::SavedGameStatus::AuthenticationError,
                                           sdk::SavedGameStatus::BadInput),
                         [](const ::testing::TestParamInfo<sdk::SavedGameStatus>& status) {
                           std::string name = sdk::ToString(status.param);
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so spaces in the status text are replaced.
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

// The local SQLite backend, started as the program does.
class GooglePlayManagerLocalTest : public services_test::ServicesTest {
 protected:
  // The first call uses the state the fixture has set up; a later one restarts the engine and
  // installs the services over the data folder again, so that only stored data can carry over.
  void StartProgram() {
    if (started_) {
      Restart();
      InstallApplication(Settings());
    }
    started_ = true;
    sdk::InstallLocalGameServices(engine(), dataFolder(), {"p", "Pat"});
    GooglePlayManager::Init();
    Step(2);
  }

 private:
  bool started_ = false;
};

TEST_F(GooglePlayManagerLocalTest, NonAsciiTextReadsBackUnchangedAfterARestart) {
  // Mixes characters of one to four UTF-8 bytes, so damage to any of these lengths would show in
  // the comparison.
  const std::string text = "Größter Punktestand: 42 ✓ — カップ 🎲";
  StartProgram();
  bool saved = false;
  GooglePlayManager::SaveGame(
      text, "best", [&](const sdk::SavedGameMetadata&) { saved = true; }, nullptr);
  Step(3);
  ASSERT_TRUE(saved);

  StartProgram();
  // The optional tells a load that never answered from one that answered with empty text.
  std::optional<std::string> loaded;
  GooglePlayManager::LoadGame([&](const std::string& t) { loaded = t; }, nullptr);
  Step(3);
  EXPECT_EQ(loaded, text);
}

}  // namespace
