#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sdk/game_services/saved_game.h"
#include "sdk/game_services/sqlite_connection.h"

namespace sdk {

struct StoredSavedGame {
  std::string description;
  SavedGameBytes data;
};

// One line of a leaderboard. Equal scores share a rank (1 is the best).
struct LeaderboardEntry {
  int rank = 0;
  std::string playerId;
  std::string playerName;  // the player's id when no name is known
  std::int64_t score = 0;
};

// The local game services' SQLite file: players, saved games by player and file name, and the
// best score of each player on each leaderboard. Writes are transactions in a write-ahead log:
// a commit is in the log file when it returns, so it survives a crash of the program, and a
// half-done write leaves nothing. The log is synced to the disk when it is folded into the file,
// not at every commit, so a power loss may take back the last commits but never leaves the file
// damaged. Every call raises SqliteError when SQLite fails; opening a file that is not a
// database or fails SQLite's quick integrity check raises one whose IsDamage() holds.
class GameServicesDatabase {
 public:
  explicit GameServicesDatabase(const std::filesystem::path& file);

  // The id of the player of this device, kept in the file: made once ("local-" and 32 random
  // hex digits), or, in a file written before it kept one, the first player it knew, so their
  // saves and scores stay theirs. Nothing outside the file (a device id) changes it.
  std::string LocalPlayerId();

  void RememberPlayer(const std::string& playerId, const std::string& name);

  // None when the player never wrote that saved game.
  std::optional<StoredSavedGame> FindSavedGame(const std::string& playerId,
                                               const std::string& filename);
  // Replaces the data, and the description when the update sets one; answers what is stored.
  StoredSavedGame WriteSavedGame(const std::string& playerId, const std::string& filename,
                                 const SavedGameMetadataUpdate& update, const SavedGameBytes& data);

  // Keeps `score` when it beats the player's best on the board (or is their first).
  void SubmitScore(const std::string& leaderboardId, const std::string& playerId,
                   std::int64_t score);
  // The best `limit` lines, best first; ties by player id.
  std::vector<LeaderboardEntry> TopScores(const std::string& leaderboardId, int limit);
  // The player's line on the board; none when they have no score there.
  std::optional<LeaderboardEntry> PlayerEntry(const std::string& leaderboardId,
                                              const std::string& playerId);
  // Every board with at least one score, by id.
  std::vector<std::string> LeaderboardIds();

  // For the tables kept in the same file (the game history).
  SqliteConnection& connection() { return connection_; }

 private:
  SqliteConnection connection_;
};

}  // namespace sdk
