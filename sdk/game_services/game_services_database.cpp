/*
 * Opens the services' SQLite file, checks it, and creates missing tables before any other method
 * can run. Each method then prepares its own statements on the one connection. Writes lean on
 * primary keys and upserts, so repeating one updates a row instead of adding another. Scores hold
 * only player ids, and names are joined in when a board is read, so a new name shows on every
 * board at once.
 */
#include "sdk/game_services/game_services_database.h"

#include <sodium.h>
#include <sqlite3.h>

namespace sdk {

GameServicesDatabase::GameServicesDatabase(const std::filesystem::path& file) : connection_(file) {
  {
    // The inner scope ends this statement before the journal mode is changed, which SQLite may
    // refuse while a read is active. A sound file answers the single row "ok"; anything else is
    // reported as damage.
    SqliteStatement check(connection_, "PRAGMA quick_check");
    if (!check.Step() || check.ColumnText(0) != "ok") {
      throw SqliteError(file.string() + " fails its integrity check", SQLITE_CORRUPT);
    }
  }
  // The journal mode is stored in the file, but synchronous belongs to the connection and has to
  // be set on every open.
  connection_.Execute("PRAGMA journal_mode=WAL");
  // A sync at every commit would cost a wait on the disk per finished game.
  connection_.Execute("PRAGMA synchronous=NORMAL");
  connection_.Execute(
      "CREATE TABLE IF NOT EXISTS players("
      " id TEXT PRIMARY KEY, name TEXT NOT NULL);"
      "CREATE TABLE IF NOT EXISTS saved_games("
      " player TEXT NOT NULL, filename TEXT NOT NULL, description TEXT NOT NULL,"
      " data BLOB NOT NULL, PRIMARY KEY(player, filename));"
      "CREATE TABLE IF NOT EXISTS scores("
      " leaderboard TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL,"
      " PRIMARY KEY(leaderboard, player));"
      "CREATE TABLE IF NOT EXISTS local_player("
      " slot INTEGER PRIMARY KEY CHECK(slot = 1), id TEXT NOT NULL);");
}

std::string GameServicesDatabase::LocalPlayerId() {
  // Covers the lookup and the insert, so the id that is answered is the one stored.
  SqliteTransaction transaction(connection_);
  std::string id;
  {
    SqliteStatement stored(connection_, "SELECT id FROM local_player WHERE slot = 1");
    // Returning without a commit loses nothing, as only a read has happened so far.
    if (stored.Step()) return stored.ColumnText(0);
    // The lowest rowid stands for the player stored first. With no players the id stays empty and
    // a random one is made below.
    SqliteStatement first(connection_, "SELECT id FROM players ORDER BY rowid LIMIT 1");
    if (first.Step()) id = first.ColumnText(0);
  }
  if (id.empty()) {
    // sodium_init answers 1 when the library is already initialised, so only a negative value is a
    // failure.
    if (sodium_init() < 0) throw SqliteError("no random source for a player id", SQLITE_ERROR);
    unsigned char bytes[16];
    randombytes_buf(bytes, sizeof bytes);
    // Two digits for each of the 16 bytes and a closing zero: 33 characters.
    char hex[2 * sizeof bytes + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    id = std::string("local-") + hex;
  }
  // The CHECK on slot limits the table to one row, so a second id can't be added beside the first.
  SqliteStatement(connection_, "INSERT INTO local_player(slot, id) VALUES(1, ?1)")
      .Bind(1, id)
      .Run();
  transaction.Commit();
  return id;
}

void GameServicesDatabase::RememberPlayer(const std::string& playerId, const std::string& name) {
  // Updates the name in place on a conflict, which keeps the row's rowid and so the order
  // LocalPlayerId relies on.
  SqliteStatement(connection_,
                  "INSERT INTO players(id, name) VALUES(?1, ?2)"
                  " ON CONFLICT(id) DO UPDATE SET name = excluded.name")
      .Bind(1, playerId)
      .Bind(2, name)
      .Run();
}

std::optional<StoredSavedGame> GameServicesDatabase::FindSavedGame(const std::string& playerId,
                                                                   const std::string& filename) {
  SqliteStatement query(connection_,
                        "SELECT description, data FROM saved_games"
                        " WHERE player = ?1 AND filename = ?2");
  query.Bind(1, playerId).Bind(2, filename);
  if (!query.Step()) return std::nullopt;
  return StoredSavedGame{query.ColumnText(0), query.ColumnBlob(1)};
}

StoredSavedGame GameServicesDatabase::WriteSavedGame(const std::string& playerId,
                                                     const std::string& filename,
                                                     const SavedGameMetadataUpdate& update,
                                                     const SavedGameBytes& data) {
  SqliteTransaction transaction(connection_);
  // A null ?3 means the update sets no description: a new row then gets an empty one and an
  // existing row keeps its own. An empty string that was set is not null, so it does replace the
  // old text.
  SqliteStatement write(connection_,
                        "INSERT INTO saved_games(player, filename, description, data)"
                        " VALUES(?1, ?2, COALESCE(?3, ''), ?4)"
                        " ON CONFLICT(player, filename) DO UPDATE SET"
                        " description = COALESCE(?3, description), data = excluded.data");
  write.Bind(1, playerId).Bind(2, filename).BindBlob(4, data);
  if (update.description()) {
    write.Bind(3, *update.description());
  } else {
    write.BindNull(3);
  }
  write.Run();
  // Read back inside the transaction, because a kept description is known only to the database.
  // The row was just written, so the result holds a value when it is dereferenced below.
  std::optional<StoredSavedGame> stored = FindSavedGame(playerId, filename);
  transaction.Commit();
  return *stored;
}

void GameServicesDatabase::SubmitScore(const std::string& leaderboardId,
                                       const std::string& playerId, std::int64_t score) {
  // MAX makes the order of reports irrelevant: 500 and then 300 leaves 500, as does 300 and then
  // 500.
  SqliteStatement(connection_,
                  "INSERT INTO scores(leaderboard, player, score) VALUES(?1, ?2, ?3)"
                  " ON CONFLICT(leaderboard, player) DO UPDATE SET"
                  " score = MAX(score, excluded.score)")
      .Bind(1, leaderboardId)
      .Bind(2, playerId)
      .Bind(3, score)
      .Run();
}

std::vector<LeaderboardEntry> GameServicesDatabase::TopScores(const std::string& leaderboardId,
                                                              int limit) {
  // Ranks are worked out over the whole board before LIMIT cuts it: scores 300, 200, 200, 100 rank
  // 1, 2, 2, 4. SQLite takes a negative limit as no limit.
  SqliteStatement query(connection_,
                        "SELECT RANK() OVER (ORDER BY s.score DESC), s.player,"
                        " COALESCE(p.name, s.player), s.score"
                        " FROM scores s LEFT JOIN players p ON p.id = s.player"
                        " WHERE s.leaderboard = ?1 ORDER BY s.score DESC, s.player LIMIT ?2");
  query.Bind(1, leaderboardId).Bind(2, static_cast<std::int64_t>(limit));
  std::vector<LeaderboardEntry> entries;
  while (query.Step()) {
    entries.push_back({static_cast<int>(query.ColumnInt(0)), query.ColumnText(1),
                       query.ColumnText(2), query.ColumnInt(3)});
  }
  return entries;
}

std::optional<LeaderboardEntry> GameServicesDatabase::PlayerEntry(const std::string& leaderboardId,
                                                                  const std::string& playerId) {
  // One plus the number of strictly better scores gives the same rank as RANK() in TopScores: with
  // 300, 200, 200, 100, either 200 has one score above it and ranks 2. This finds a player's line
  // even when it lies below the listed top.
  SqliteStatement query(connection_,
                        "SELECT 1 + (SELECT COUNT(*) FROM scores o"
                        "   WHERE o.leaderboard = ?1 AND o.score > s.score),"
                        " COALESCE(p.name, s.player), s.score"
                        " FROM scores s LEFT JOIN players p ON p.id = s.player"
                        " WHERE s.leaderboard = ?1 AND s.player = ?2");
  query.Bind(1, leaderboardId).Bind(2, playerId);
  if (!query.Step()) return std::nullopt;
  return LeaderboardEntry{static_cast<int>(query.ColumnInt(0)), playerId, query.ColumnText(1),
                          query.ColumnInt(2)};
}

std::vector<std::string> GameServicesDatabase::LeaderboardIds() {
  // Boards have no table of their own; one exists here once a score has been stored for it.
  SqliteStatement query(connection_,
                        "SELECT DISTINCT leaderboard FROM scores ORDER BY leaderboard");
  std::vector<std::string> ids;
  while (query.Step())
    ids.push_back(query.ColumnText(0));
  return ids;
}

}  // namespace sdk
