/*
 * Runs ApplyStoredSoundSwitches from the creation hook and keeps no state of its own.
 */
#include "game/settings/stored_sound_switches.h"

#include "engine/data/field_table.h"
#include "game/settings/sound_switches.h"

ENGINE_DEFINE_TYPE(StoredSoundSwitches, engine::Behaviour) {}

void StoredSoundSwitches::OnCreate() {
  ApplyStoredSoundSwitches();
}
