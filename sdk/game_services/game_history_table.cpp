#include "sdk/game_services/game_history_table.h"

namespace sdk {

namespace {

void Insert(SqliteConnection& connection, const std::string& playerId, const PlayedGame& game) {
  SqliteStatement(connection,
                  "INSERT INTO history(player, score, turns, played_at) VALUES(?1, ?2, ?3, ?4)")
      .Bind(1, playerId)
      .Bind(2, game.score)
      .Bind(3, static_cast<std::int64_t>(game.turns))
      .Bind(4, game.playedAt)
      .Run();
}

}  // namespace

GameHistoryTable::GameHistoryTable(SqliteConnection& connection) : connection_(connection) {
  connection_.Execute(
      "CREATE TABLE IF NOT EXISTS history("
      " id INTEGER PRIMARY KEY AUTOINCREMENT, player TEXT NOT NULL, score INTEGER NOT NULL,"
      " turns INTEGER NOT NULL, played_at INTEGER NOT NULL);"
      "CREATE INDEX IF NOT EXISTS history_by_player ON history(player, id);");
}

std::int64_t GameHistoryTable::Add(const std::string& playerId, const PlayedGame& game) {
  SqliteTransaction transaction(connection_);
  Insert(connection_, playerId, game);
  std::int64_t id = 0;
  {
    SqliteStatement last(connection_, "SELECT last_insert_rowid()");
    if (last.Step()) id = last.ColumnInt(0);
  }
  transaction.Commit();
  return id;
}

void GameHistoryTable::AddAll(const std::string& playerId, const std::vector<PlayedGame>& games) {
  SqliteTransaction transaction(connection_);
  for (const PlayedGame& game : games)
    Insert(connection_, playerId, game);
  transaction.Commit();
}

void GameHistoryTable::ReplaceNewest(const std::string& playerId, const PlayedGame& game) {
  SqliteTransaction transaction(connection_);
  std::int64_t id = 0;
  {
    SqliteStatement newest(connection_, "SELECT MAX(id) FROM history WHERE player = ?1");
    newest.Bind(1, playerId);
    if (newest.Step()) id = newest.ColumnInt(0);
  }
  if (id > 0) {
    SqliteStatement(connection_,
                    "UPDATE history SET score = ?2, turns = ?3, played_at = ?4 WHERE id = ?1")
        .Bind(1, id)
        .Bind(2, game.score)
        .Bind(3, static_cast<std::int64_t>(game.turns))
        .Bind(4, game.playedAt)
        .Run();
  } else {
    Insert(connection_, playerId, game);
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
