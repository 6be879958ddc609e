/*
 * Binds a button that opens the leaderboard with the stored best score.
 */
#include "game/score/btn_leader_board.h"

#include "engine/data/field_table.h"
#include "game/turn/running_game.h"
#include "services/game_services/game_history.h"
#include "services/game_services/google_play_manager.h"

ENGINE_DEFINE_TYPE(btnLeaderBoard, engine::Behaviour) {
  fields.Field("button", &btnLeaderBoard::button);
}

void btnLeaderBoard::OnCreate() {
  if (!button) return;
  // The listener tests this reference before each call.
  engine::Ref<btnLeaderBoard> self(this);
  button->onClick.AddListener([self] {
    if (self) self->OnClick();
  });
}

void btnLeaderBoard::OnClick() {
  // The game history is called first, then the services with the best score and no callbacks.
  GameHistory::ShowOnLeaderboard();
  GooglePlayManager::ShowLeaderBoard(running_game::BestScore(), nullptr, nullptr);
}
