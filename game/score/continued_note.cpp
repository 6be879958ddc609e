/*
 * Swaps a label between its own text and a note by watching the game's continue flag each frame.
 */
#include "game/score/continued_note.h"

#include "engine/data/field_table.h"
#include "game/turn/running_game.h"

ENGINE_DEFINE_TYPE(ContinuedNote, engine::Behaviour) {
  fields.Field("label", &ContinuedNote::label).Field("note", &ContinuedNote::note);
}

void ContinuedNote::OnCreate() {
  if (label) hint_ = label->text;
}

void ContinuedNote::OnFrame() {
  const bool used = running_game::IsContinueUsed();
  // Only the change from unused to used shows the note.
  if (used && !continueSeen_) Show(true);
  continueSeen_ = used;
}

void ContinuedNote::OnDisable() {
  // Remembers the current flag, so a continue already noted does not bring the note back on the
  // next enable.
  continueSeen_ = running_game::IsContinueUsed();
  Show(false);
}

void ContinuedNote::Show(bool noted) {
  if (showing_ == noted) return;
  showing_ = noted;
  if (label) label->text = noted ? note : hint_;
}
