/*
 * Shows the player's past games as rows of text. The panel fetches the games once, on its first
 * frame, and hands them with the row prefab to its base class; a row turns its own game into texts
 * in Refresh.
 */
#include "services/game_services/history_list.h"

#include <cstdio>
#include <string>

#include "services/game_services/game_history.h"

ENGINE_DEFINE_TYPE(GameHistoryRow, DynamicContent<sdk::PlayedGame>) {
  fields.Field("txtScore", &GameHistoryRow::txtScore)
      .Field("txtTurns", &GameHistoryRow::txtTurns)
      .Field("txtDate", &GameHistoryRow::txtDate);
}

void GameHistoryRow::Refresh() {
  char turns[32];
  // Exactly 1 takes the singular; 0 gives "0 turns". The buffer holds any int with its word.
  std::snprintf(turns, sizeof turns, "%d %s", data.turns, data.turns == 1 ? "turn" : "turns");
  if (txtScore) txtScore->text = std::to_string(data.score);
  if (txtTurns) txtTurns->text = turns;
  if (txtDate) txtDate->text = GameHistory::FormatDate(data.playedAt);
}

ENGINE_DEFINE_TYPE(GameHistoryPanel, DynamicContentPanel<sdk::PlayedGame>) {
  fields.Field("rowPrefab", &GameHistoryPanel::rowPrefab)
      .Field("emptyNote", &GameHistoryPanel::emptyNote);
}

void GameHistoryPanel::OnFirstFrame() {
  std::vector<sdk::PlayedGame> games = GameHistory::Games();
  // Asked before the next line moves the games away, after which empty() would no longer tell.
  if (emptyNote) emptyNote->SetActive(games.empty());
  SetContent(std::move(games), rowPrefab.Get());
}
