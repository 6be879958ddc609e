#pragma once

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "presentation/scroll/dynamic_content_panel.h"
#include "sdk/game_services/game_history_table.h"

// One row of the history list: a game's score, its turns and its date.
class GameHistoryRow : public DynamicContent<sdk::PlayedGame> {
  ENGINE_TYPE(GameHistoryRow)

 public:
  engine::Ref<engine::Text> txtScore;
  engine::Ref<engine::Text> txtTurns;
  engine::Ref<engine::Text> txtDate;

  // "4200", "12 turns" (or "1 turn"), "2026-12-24 07:30".
  void Refresh() override;
};

// The player's finished games, newest first, as a recycling list: it shows the history when it
// first runs, and `emptyNote` instead when there is none.
class GameHistoryPanel : public DynamicContentPanel<sdk::PlayedGame> {
  ENGINE_TYPE(GameHistoryPanel)

 public:
  engine::Ref<GameHistoryRow> rowPrefab;
  engine::Ref<engine::SceneObject> emptyNote;  // may be none

 protected:
  void OnFirstFrame() override;
};
