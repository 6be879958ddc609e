// LocalGameServices: the player's best score of each day's challenge, kept in the same file.
#include "engine/core/log.h"
#include "sdk/game_services/local_game_services.h"

namespace sdk {

// The table is made on first use from the database's connection, so Database has to succeed first.
// If making it throws, dailyBests_ stays null and the next request tries again.
DailyBestTable* LocalGameServices::DailyBests(const char* request) {
  if (dailyBests_) return dailyBests_.get();
  GameServicesDatabase* database = Database(request);
  if (!database) return nullptr;
  try {
    dailyBests_ = std::make_unique<DailyBestTable>(database->connection());
  } catch (const SqliteError& error) {
    engine::LogError(std::string("Game services: ") + request + " failed: " + error.what());
  }
  return dailyBests_.get();
}

// DailyBests runs before player_.id is read, because Database fills in an empty id. It logs its
// own failures and gives null, so the catch here is for errors from Submit.
std::optional<std::int64_t> LocalGameServices::SubmitDailyScore(const std::string& day,
                                                                std::int64_t score) {
  try {
    if (DailyBestTable* table = DailyBests("keeping a daily score")) {
      return table->Submit(player_.id, day, score);
    }
  } catch (const SqliteError& error) {
    engine::LogError(std::string("Game services: keeping a daily score failed: ") + error.what());
  }
  return std::nullopt;
}

// No value can mean a failure as well as whatever Best reports as none.
std::optional<std::int64_t> LocalGameServices::DailyBest(const std::string& day) {
  try {
    if (DailyBestTable* table = DailyBests("reading a daily best")) {
      return table->Best(player_.id, day);
    }
  } catch (const SqliteError& error) {
    engine::LogError(std::string("Game services: reading a daily best failed: ") + error.what());
  }
  return std::nullopt;
}

}  // namespace sdk
