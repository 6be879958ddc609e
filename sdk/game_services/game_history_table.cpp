/*
 * Stores finished games as rows whose growing ids give their order, so the newest game is the one
 * with the highest id, whatever its played_at says. Writes go through statements prepared in the
 * constructor and reused, while Newest prepares its query on each call. Those kept statements
 * carry state between calls, so each use starts with Reset.
 */
#include "sdk/game_services/game_history_table.h"

namespace sdk {

namespace {

// The table must exist before the statements that use it are prepared.
SqliteConnection& WithTable(SqliteConnection& connection) {
  // The index on player and id serves both the newest-id lookup and the ordered listing.
  connection.Execute(
      "CREATE TABLE IF NOT EXISTS history("
      " id INTEGER PRIMARY KEY AUTOINCREMENT, player TEXT NOT NULL, score INTEGER NOT NULL,"
      " turns INTEGER NOT NULL, played_at INTEGER NOT NULL);"
      "CREATE INDEX IF NOT EXISTS history_by_player ON history(player, id);");
  return connection;
}

}  // namespace

// Members are initialised in declaration order, so connection_ must stay declared before the
// statements: its initialiser creates the table they are prepared against.
GameHistoryTable::GameHistoryTable(SqliteConnection& connection)
    : connection_(WithTable(connection)),
      insert_(connection_,
              "INSERT INTO history(player, score, turns, played_at) VALUES(?1, ?2, ?3, ?4)"),
      newestId_(connection_, "SELECT MAX(id) FROM history WHERE player = ?1"),
      rewrite_(connection_,
               "UPDATE history SET score = ?2, turns = ?3, played_at = ?4 WHERE id = ?1") {}

void GameHistoryTable::Insert(const std::string& playerId, const PlayedGame& game) {
  // SQLite refuses new bindings on a statement that has been stepped and not reset.
  insert_.Reset()
      .Bind(1, playerId)
      .Bind(2, game.score)
      .Bind(3, static_cast<std::int64_t>(game.turns))
      .Bind(4, game.playedAt)
      .Run();
}

std::int64_t GameHistoryTable::Add(const std::string& playerId, const PlayedGame& game) {
  // One statement is a transaction of its own, and the id is this connection's to read.
  Insert(playerId, game);
  return connection_.LastInsertId();
}

void GameHistoryTable::AddAll(const std::string& playerId, const std::vector<PlayedGame>& games) {
  // One commit covers the whole batch; if an insert throws, Commit is not reached and none of the
  // games are kept.
  SqliteTransaction transaction(connection_);
  for (const PlayedGame& game : games)
    Insert(playerId, game);
  transaction.Commit();
}

void GameHistoryTable::ReplaceNewest(const std::string& playerId, const PlayedGame& game) {
  SqliteTransaction transaction(connection_);
  std::int64_t id = 0;
  // MAX over no rows still yields a row, holding NULL, which SQLite reads as 0. Real ids start at
  // 1, so 0 means the player has no game.
  if (newestId_.Reset().Bind(1, playerId).Step()) id = newestId_.ColumnInt(0);
  // Ends the read, so the kept statement does not stay active across the write and the commit.
  newestId_.Reset();
  if (id > 0) {
    rewrite_.Reset()
        .Bind(1, id)
        .Bind(2, game.score)
        .Bind(3, static_cast<std::int64_t>(game.turns))
        .Bind(4, game.playedAt)
        .Run();
  } else {
    Insert(playerId, game);
  }
  transaction.Commit();
}

std::vector<PlayedGame> GameHistoryTable::Newest(const std::string& playerId) {
  SqliteStatement query(connection_,
                        "SELECT id, score, turns, played_at FROM history WHERE player = ?1"
                        " ORDER BY id DESC");
  query.Bind(1, playerId);
  std::vector<PlayedGame> games;
  while (query.Step()) {
    games.push_back({query.ColumnInt(0), query.ColumnInt(1), static_cast<int>(query.ColumnInt(2)),
                     query.ColumnInt(3)});
  }
  return games;
}

}  // namespace sdk
