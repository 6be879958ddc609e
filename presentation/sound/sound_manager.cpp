/*
 * Plays music, one-shot effects and loops by looking up a key's clip and handing it to an audio
 * source. An effect requested by key passes the capacity check first, then the clip form, which
 * drops a clip already recorded for this frame. Two routines undo that bookkeeping: one forgets
 * the frame's clips, the other gives a capacity slot back after the clip's length. Loops take a
 * source from AS_Loop, where the clip pointer alone marks a source as taken.
 */
#include "presentation/sound/sound_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/data/field_table.h"
#include "framework/registry/registries.h"

ENGINE_DEFINE_TYPE(SoundManager, MonoSingleton<SoundManager>) {
  fields.Field("AS_BGM", &SoundManager::AS_BGM);
  fields.Field("AS_SFX", &SoundManager::AS_SFX);
  fields.Field("isSFXOn", &SoundManager::isSFXOn);
}

namespace {

engine::AudioClip* EffectClip(E_SFX key) {
  const SFXList* list = SFXList::Instance();
  return list ? list->GetSFX(key) : nullptr;
}

}  // namespace

void SoundManager::OnEnable() {
  // Deactivation ends every routine of the object, so the clearing starts again with it.
  StartRoutine(ForgetFramePlayedSounds());
}

void SoundManager::OnFirstFrame() {
  // A loop requested before this point still plays, because GetEmptyLoopSource creates a source
  // when it finds none.
  InitLoopSound();
}

// At the end of the frame rather than in the manager's own late hook: an effect started by any
// other late hook, whichever runs first, still counts for the frame it was started in instead
// of blocking its clip for the whole next frame.
engine::Routine SoundManager::ForgetFramePlayedSounds() {
  for (;;) {
    co_await engine::WaitEndOfFrame{};
    if (!currentFramePlayedSound.empty()) currentFramePlayedSound.clear();
  }
}

void SoundManager::PlayBGM(E_BGM key) {
  const BGMList* list = BGMList::Instance();
  if (engine::AudioClip* clip = list ? list->GetBGM(key) : nullptr) PlayBGM(clip);
}

void SoundManager::PlayBGM(engine::AudioClip* clip) {
  if (!clip || !AS_BGM) return;
  if (AS_BGM->clip == clip && AS_BGM->isPlaying()) return;
  AS_BGM->clip = clip;
  AS_BGM->loop = true;
  AS_BGM->Play();
}

void SoundManager::RemoveBGM() {
  if (!AS_BGM) return;
  AS_BGM->Stop();
  AS_BGM->clip = nullptr;
}

void SoundManager::PauseBGM() {
  if (AS_BGM) AS_BGM->Pause();
}

void SoundManager::ResumeBGM() {
  if (AS_BGM) AS_BGM->Resume();
}

void SoundManager::SetBGMOn(bool isOn) {
  if (AS_BGM) AS_BGM->mute = !isOn;
}

void SoundManager::PlaySFX(E_SFX key) {
  engine::AudioClip* clip = EffectClip(key);
  // The capacity check books a slot as a side effect, so the missing clip is tested first: a key
  // without a clip must not use up room in its group.
  if (!clip || !CheckPlayCapacitySfx(key, clip)) return;
  PlaySFX(clip);
}

void SoundManager::PlaySFX(engine::AudioClip* clip) {
  if (!clip) return;
  const bool playedThisFrame =
      std::any_of(currentFramePlayedSound.begin(), currentFramePlayedSound.end(),
                  [clip](const engine::Ref<engine::AudioClip>& played) { return played == clip; });
  if (playedThisFrame) return;
  if (AS_SFX) AS_SFX->PlayOneShot(clip, 1.f);
  // Recorded even when AS_SFX is unset or muted, so the once-per-frame rule doesn't depend on the
  // clip being heard.
  currentFramePlayedSound.emplace_back(clip);
}

void SoundManager::SetSFXOn(bool isOn) {
  isSFXOn = isOn;
  if (AS_SFX) AS_SFX->mute = !isOn;
  for (const auto& source : AS_Loop) {
    if (source) source->mute = !isOn;
  }
}

engine::AudioSource* SoundManager::CreateLoopAudioSource() {
  engine::SceneObject* holder =
      engine::Engine::Get().scenes().activeScene().CreateObject("AudioSourceLoop");
  auto* source = holder->AddComponent<engine::AudioSource>();
  source->loop = true;
  source->playWhenEnabled = false;
  // SetSFXOn reaches just the sources that exist when it is called; one created later has to pick
  // up the current setting here.
  source->mute = !isSFXOn;
  holder->transform().SetParent(&transform());
  // Set after parenting, so that zero is measured from the manager's object and not from the
  // scene's origin.
  holder->transform().SetLocalPosition(glm::vec3(0.f));
  AS_Loop.emplace_back(source);
  return source;
}

void SoundManager::InitLoopSound() {
  CreateLoopAudioSource();
  CreateLoopAudioSource();
}

engine::AudioSource* SoundManager::GetEmptyLoopSource() {
  for (const auto& source : AS_Loop) {
    // A source counts as free by its missing clip, not by being silent. With the two initial
    // sources both holding clips, a third loop creates a third source, which then stays in the
    // list for reuse.
    if (source && !source->clip) return source.Get();
  }
  return CreateLoopAudioSource();
}

void SoundManager::PlayLoopSound(E_SFX key, float volume) {
  if (engine::AudioClip* clip = EffectClip(key)) PlayLoopSound(clip, volume);
}

void SoundManager::PlayLoopSound(engine::AudioClip* clip, float volume) {
  if (!clip) return;
  engine::AudioSource* source = GetEmptyLoopSource();
  // Setting the clip is also what claims the source; until then another search would return the
  // same one.
  source->clip = clip;
  source->volume = volume;
  source->Play();
}

void SoundManager::StopLoopSound(E_SFX key) {
  if (engine::AudioClip* clip = EffectClip(key)) StopLoopSound(clip);
}

void SoundManager::StopLoopSound(engine::AudioClip* clip) {
  if (!clip) return;
  for (const auto& source : AS_Loop) {
    // Ends one source per call, the earliest in the list. A clip started twice as a loop holds two
    // sources and needs two stops.
    if (source && source->clip == clip) {
      source->Stop();
      // Gives the source back to the pool; with its clip left in place, GetEmptyLoopSource would
      // pass it over for good.
      source->clip = nullptr;
      return;
    }
  }
}

void SoundManager::CreateSFXCapacityGroup(const std::string& groupName, int capacityValue,
                                          const std::vector<E_SFX>& sfxList) {
  if (!sfxGroupCapacityList.contains(groupName)) {
    sfxGroupCapacityList[groupName] = sfxList;
    // Added just on first creation, so a name appears once in the order however often the group is
    // re-created.
    groupCreationOrder_.push_back(groupName);
  }
  sfxGroupCapacityValue[groupName] = capacityValue;
  sfxGroupCapacityCurrentCount[groupName] = 0;
}

bool SoundManager::CheckPlayCapacitySfx(E_SFX key, engine::AudioClip* clip) {
  for (const std::string& group : groupCreationOrder_) {
    const std::vector<E_SFX>& keys = sfxGroupCapacityList[group];
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) continue;
    int& count = sfxGroupCapacityCurrentCount[group];
    // The first group listing the key settles the matter, even if a later group still has room.
    // With a capacity of 2, two plays raise the count to 2 and a third is refused until a slot is
    // released.
    if (count >= sfxGroupCapacityValue[group]) return false;
    ++count;
    StartRoutine(EndSfxCoroutine(group, clip ? static_cast<float>(clip->length()) : 0.f));
    return true;
  }
  // A key that belongs to no group is unlimited.
  return true;
}

// Takes the name by value because the routine outlives the call that started it; a reference could
// dangle after the wait.
engine::Routine SoundManager::EndSfxCoroutine(std::string groupName, float clipLength) {
  co_await engine::WaitSeconds{clipLength};
  int& count = sfxGroupCapacityCurrentCount[groupName];
  // A group re-created while this slot was booked has already reset its count.
  count = std::max(0, count - 1);
}
