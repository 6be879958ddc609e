// LocalGameServices: the player's history of finished games, kept in the same file.
#include "engine/core/log.h"
#include "sdk/game_services/local_game_services.h"

namespace sdk {

// Works like DailyBests: the table is kept once made, and a failed attempt leaves history_ null
// for a later retry. The table is declared after database_ in the class, so it is destroyed before
// the database whose connection it was given.
GameHistoryTable* LocalGameServices::History(const char* request) {
  if (history_) return history_.get();
  GameServicesDatabase* database = Database(request);
  if (!database) return nullptr;
  try {
    history_ = std::make_unique<GameHistoryTable>(database->connection());
  } catch (const SqliteError& error) {
    engine::LogError(std::string("Game services: ") + request + " failed: " + error.what());
  }
  return history_.get();
}

// True means Add returned without throwing. History comes first because it also makes sure
// player_.id is filled in.
bool LocalGameServices::AddPlayedGame(const PlayedGame& game) {
  try {
    if (GameHistoryTable* history = History("keeping a game")) {
      history->Add(player_.id, game);
      return true;
    }
  } catch (const SqliteError& error) {
    engine::LogError(std::string("Game services: keeping a game failed: ") + error.what());
  }
  return false;
}

// Shares its request text with AddPlayedGame, so the log does not tell the two apart.
bool LocalGameServices::ReplaceNewestPlayedGame(const PlayedGame& game) {
  try {
    if (GameHistoryTable* history = History("keeping a game")) {
      history->ReplaceNewest(player_.id, game);
      return true;
    }
  } catch (const SqliteError& error) {
    engine::LogError(std::string("Game services: keeping a game failed: ") + error.what());
  }
  return false;
}

// An empty list can mean a failed read, so callers cannot take it as proof that nothing was
// played.
std::vector<PlayedGame> LocalGameServices::PlayedGames() {
  try {
    if (GameHistoryTable* history = History("reading the history")) {
      return history->Newest(player_.id);
    }
  } catch (const SqliteError& error) {
    engine::LogError(std::string("Game services: reading the history failed: ") + error.what());
  }
  return {};
}

}  // namespace sdk
