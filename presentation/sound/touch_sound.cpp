/*
 * Forwards a click on either component to the sound manager by key, so capacity groups and the
 * once-per-frame rule apply. A SoundManager instance must exist by then.
 */
#include "presentation/sound/touch_sound.h"

#include "engine/data/field_table.h"
#include "presentation/sound/sound_manager.h"

ENGINE_DEFINE_TYPE(TouchSound, engine::Behaviour) {
  fields.Field("soundKey", &TouchSound::soundKey);
}
ENGINE_DEFINE_TYPE(ButtonSFXPlay, engine::Behaviour) {
  fields.Field("sfxType", &ButtonSFXPlay::sfxType);
}

void TouchSound::OnPointerClick(const engine::PointerEvent&) {
  SoundManager::Instance()->PlaySFX(soundKey);
}

void ButtonSFXPlay::OnPointerClick(const engine::PointerEvent&) {
  SoundManager::Instance()->PlaySFX(sfxType);
}
