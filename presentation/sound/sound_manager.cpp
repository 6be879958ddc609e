#include "presentation/sound/sound_manager.h"

#include "engine/data/field_table.h"

ENGINE_DEFINE_TYPE(SoundManager, MonoSingleton<SoundManager>) {
  fields.Field("AS_BGM", &SoundManager::AS_BGM);
  fields.Field("AS_SFX", &SoundManager::AS_SFX);
  fields.Field("isSFXOn", &SoundManager::isSFXOn);
}

void SoundManager::OnEnable() {}
void SoundManager::OnFirstFrame() {}

void SoundManager::PlayBGM(E_BGM) {}
void SoundManager::PlayBGM(engine::AudioClip*) {}
void SoundManager::RemoveBGM() {}
void SoundManager::PauseBGM() {}
void SoundManager::ResumeBGM() {}
void SoundManager::SetBGMOn(bool) {}
void SoundManager::PlaySFX(E_SFX) {}
void SoundManager::PlaySFX(engine::AudioClip*) {}
void SoundManager::SetSFXOn(bool) {}
engine::AudioSource* SoundManager::CreateLoopAudioSource() {
  return nullptr;
}
void SoundManager::InitLoopSound() {}
engine::AudioSource* SoundManager::GetEmptyLoopSource() {
  return nullptr;
}
void SoundManager::PlayLoopSound(E_SFX, float) {}
void SoundManager::PlayLoopSound(engine::AudioClip*, float) {}
void SoundManager::StopLoopSound(E_SFX) {}
void SoundManager::StopLoopSound(engine::AudioClip*) {}
void SoundManager::CreateSFXCapacityGroup(const std::string&, int, const std::vector<E_SFX>&) {}
bool SoundManager::CheckPlayCapacitySfx(E_SFX, engine::AudioClip*) {
  return true;
}
engine::Routine SoundManager::EndSfxCoroutine(std::string, float) {
  co_return;
}
