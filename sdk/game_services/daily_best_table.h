#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/game_services/sqlite_connection.h"

namespace sdk {

// The daily-challenge table of the game-services file: each player's best score of each day's
// challenge, kept apart from the leaderboards and the history. Days are "YYYY-MM-DD" (UTC).
// Every call raises SqliteError when SQLite fails.
class DailyBestTable {
 public:
  // Creates the table when the file has none.
  explicit DailyBestTable(SqliteConnection& connection);

  // Keeps `score` as the player's best of `day` when it beats the kept one (or is the first);
  // answers the day's best after it.
  std::int64_t Submit(const std::string& playerId, const std::string& day, std::int64_t score);
  // The player's best of `day`; none when they have not finished that day's challenge.
  std::optional<std::int64_t> Best(const std::string& playerId, const std::string& day);

 private:
  SqliteConnection& connection_;
};

}  // namespace sdk
