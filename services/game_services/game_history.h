#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/game_services/game_history_table.h"

// The player's finished games: score, turns and when, kept by the local game services and
// listed under its leaderboard. Without the local backend (a scripted one in tests) nothing is
// kept and there is nothing to list.
class GameHistory {
 public:
  // Keeps a game that just ended, dated now. `continued`: the game's continue was used, so
  // this ending rewrites the row the game's first ending kept.
  static void Record(int score, int turns, bool continued);
  // The kept games, newest first.
  static std::vector<sdk::PlayedGame> Games();
  // Lets the local leaderboard screen list the history under the board from now on.
  static void ShowOnLeaderboard();
  // A game's date as the list shows it: local time, "2026-12-24 07:30".
  static std::string FormatDate(std::int64_t secondsSince1970);
};
