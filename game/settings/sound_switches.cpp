/*
 * Reads both stored switches, taking one never stored as on, and passes them on without writing
 * anything back.
 */
#include "game/settings/sound_switches.h"

#include "engine/app/application.h"
#include "presentation/sound/sound_manager.h"

void ApplyStoredSoundSwitches() {
  const engine::PreferenceStore& prefs = engine::Application::Get().prefs();
  SoundManager::Instance()->SetSFXOn(prefs.GetBool(kSfxSwitchKey, true));
  SoundManager::Instance()->SetBGMOn(prefs.GetBool(kBgmSwitchKey, true));
}
