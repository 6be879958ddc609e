/*
 * Keeps one row per player and day, and lets the primary key turn a repeated submission into an
 * update. Submit writes and then reads back through Best, so its answer is the stored value.
 */
#include "sdk/game_services/daily_best_table.h"

namespace sdk {

DailyBestTable::DailyBestTable(SqliteConnection& connection) : connection_(connection) {
  connection_.Execute(
      "CREATE TABLE IF NOT EXISTS daily_best("
      " player TEXT NOT NULL, day TEXT NOT NULL, score INTEGER NOT NULL,"
      " PRIMARY KEY(player, day));");
}

std::int64_t DailyBestTable::Submit(const std::string& playerId, const std::string& day,
                                    std::int64_t score) {
  // Holds the write and the read-back together, so no other connection's write falls between them.
  SqliteTransaction transaction(connection_);
  // With 120 kept, submitting 90 leaves 120 and answers 120; submitting 150 stores and answers
  // 150.
  SqliteStatement(connection_,
                  "INSERT INTO daily_best(player, day, score) VALUES(?1, ?2, ?3)"
                  " ON CONFLICT(player, day) DO UPDATE SET score = MAX(score, excluded.score)")
      .Bind(1, playerId)
      .Bind(2, day)
      .Bind(3, score)
      .Run();
  const std::int64_t best = Best(playerId, day).value_or(score);
  transaction.Commit();
  return best;
}

std::optional<std::int64_t> DailyBestTable::Best(const std::string& playerId,
                                                 const std::string& day) {
  SqliteStatement query(connection_, "SELECT score FROM daily_best WHERE player = ?1 AND day = ?2");
  query.Bind(1, playerId).Bind(2, day);
  if (!query.Step()) return std::nullopt;
  return query.ColumnInt(0);
}

}  // namespace sdk
