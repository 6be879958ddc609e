#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The application's social platform: the local player, score reports and the leaderboard
// screen. Until the game-services platform is activated (play_games::ActivateAsSocialPlatform)
// there is none: the local player is not authenticated, requests answer false and the screen
// does not open. Handlers may be none and run during a later frame, never inside the call.
namespace sdk::social {

bool LocalPlayerAuthenticated();
// Asks the platform to sign the local player in; the answer says whether they are.
void AuthenticateLocalPlayer(std::function<void(bool)> onAnswer);
// Reports `score` to the leaderboard `leaderboardId`; the answer says whether it was taken.
void ReportScore(std::int64_t score, const std::string& leaderboardId,
                 std::function<void(bool)> onAnswer);
// Opens the platform's leaderboard screen over the game.
void ShowLeaderboardScreen();

}  // namespace sdk::social
