/*
 * Pushes a score into the label on request; without a text, Refresh does nothing.
 */
#include "game/score/score_ui.h"

#include <string>

#include "engine/data/field_table.h"

ENGINE_DEFINE_TYPE(ScoreUI, engine::Behaviour) {
  fields.Field("text", &ScoreUI::text);
}

void ScoreUI::Refresh(int score) {
  if (text) text->text = std::to_string(score);
}
