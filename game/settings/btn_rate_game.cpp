/*
 * Binds one click listener at creation that forwards each press to the review manager; without a
 * button nothing is bound.
 */
#include "game/settings/btn_rate_game.h"

#include "engine/data/field_table.h"
#include "services/review/app_review_manager.h"

ENGINE_DEFINE_TYPE(btnRateGame, engine::Behaviour) {
  fields.Field("button", &btnRateGame::button);
}

void btnRateGame::OnCreate() {
  if (!button) return;
  engine::Ref<btnRateGame> self(this);
  button->onClick.AddListener([self] {
    if (self) self->OnClick();
  });
}

void btnRateGame::OnClick() {
  AppReviewManager::GoToReview_API(nullptr);
}
