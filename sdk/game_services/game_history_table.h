#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/game_services/sqlite_connection.h"

namespace sdk {

// One game the player finished, for the history under the leaderboard.
struct PlayedGame {
  std::int64_t id = 0;  // the row, in the order games were first kept
  std::int64_t score = 0;
  int turns = 0;              // turns played in the game
  std::int64_t playedAt = 0;  // when the game ended, seconds since 1970-01-01 UTC
};

// The history table of the game-services file: every player's finished games. Rows are only
// added and rewritten, never removed. Every call raises SqliteError when SQLite fails. The
// writes a finished game makes are prepared once and kept, so the table must not outlive the
// connection.
class GameHistoryTable {
 public:
  // Creates the table when the file has none.
  explicit GameHistoryTable(SqliteConnection& connection);

  // Keeps a new game (its id is ignored); answers the id it got.
  std::int64_t Add(const std::string& playerId, const PlayedGame& game);
  // Many games in one transaction, in order (a tool's or a test's seeding).
  void AddAll(const std::string& playerId, const std::vector<PlayedGame>& games);
  // Rewrites the player's newest game (a continued game that ended again); keeps a new one
  // when the player has none.
  void ReplaceNewest(const std::string& playerId, const PlayedGame& game);
  // The player's games, newest first.
  std::vector<PlayedGame> Newest(const std::string& playerId);

 private:
  void Insert(const std::string& playerId, const PlayedGame& game);

  SqliteConnection& connection_;
  SqliteStatement insert_;
  SqliteStatement newestId_;
  SqliteStatement rewrite_;
};

}  // namespace sdk
