/*
 * Switches a label between its own text and the daily one, writing only when the kind of game
 * changes.
 */
#include "game/daily/daily_caption.h"

#include "engine/data/field_table.h"
#include "game/turn/running_game.h"

ENGINE_DEFINE_TYPE(DailyCaption, engine::Behaviour) {
  fields.Field("label", &DailyCaption::label).Field("dailyText", &DailyCaption::dailyText);
}

void DailyCaption::OnCreate() {
  // Saved before OnFrame can overwrite it.
  if (label) ownText_ = label->text;
}

void DailyCaption::OnFrame() {
  const bool daily = !running_game::DailyDay().empty();
  if (daily == daily_) return;
  daily_ = daily;
  if (label) label->text = daily ? dailyText : ownText_;
}
