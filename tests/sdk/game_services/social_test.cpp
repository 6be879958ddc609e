/*
 * Runs sign-in, score and leaderboard calls against a scripted service that records each request
 * as text, once without and once with the play-games platform activated.
 */
#include "sdk/game_services/social.h"

#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/game_services/play_games.h"
#include "sdk/game_services/scripted_game_services.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SocialTest : public sdk_test::SdkTest {
 protected:
  // Signed in from the start, so a false answer in a test comes from the missing activation and
  // not from a player who is signed out.
  SocialTest() : services(sdk::InstallScriptedGameServices(engine())) { services.signedIn = true; }
  sdk::ScriptedGameServices& services;
};

TEST_F(SocialTest, NothingReachesThePlatformBeforeActivation) {
  EXPECT_FALSE(sdk::social::LocalPlayerAuthenticated());
  std::optional<bool> signIn, report;
  sdk::social::AuthenticateLocalPlayer([&](bool answer) { signIn = answer; });
  sdk::social::ReportScore(10, "board", [&](bool answer) { report = answer; });
  sdk::social::ShowLeaderboardScreen();
  // Still empty here: the answer is handed over in a later frame, not inside the call.
  EXPECT_FALSE(signIn.has_value());
  Step();
  EXPECT_EQ(signIn, false);
  EXPECT_EQ(report, false);
  EXPECT_THAT(services.requests, IsEmpty());
}

TEST_F(SocialTest, ActivatedPlatformServesTheRequests) {
  sdk::play_games::ActivateAsSocialPlatform();
  EXPECT_TRUE(sdk::social::LocalPlayerAuthenticated());
  std::optional<bool> report;
  sdk::social::ReportScore(10, "board", [&](bool answer) { report = answer; });
  sdk::social::ShowLeaderboardScreen();
  Step();
  EXPECT_EQ(report, true);
  EXPECT_THAT(services.requests,
              ElementsAre("Activate", "ReportScore board 10", "ShowLeaderboard"));
}

}  // namespace
