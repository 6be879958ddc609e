#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/routine.h"
#include "framework/shared_enums.h"
#include "framework/singleton/mono_singleton.h"

// The one place where the game makes sound: a music source, one shared source for one-shot
// effects and a growing list of loop sources (children of the manager's object, named
// "AudioSourceLoop"). A clip sounds at most once per frame as an effect; a key may belong to a
// capacity group that limits how many of its plays are in progress at once (released one clip
// length later, in game time). Keys or clips that find nothing make every call do nothing.
class SoundManager : public MonoSingleton<SoundManager> {
  ENGINE_TYPE(SoundManager)

 public:
  engine::Ref<engine::AudioSource> AS_BGM;  // the music source, set in the scene
  engine::Ref<engine::AudioSource> AS_SFX;  // the shared one-shot source, set in the scene
  bool isSFXOn = true;  // mute state (its opposite) given to loop sources created later
  std::vector<engine::Ref<engine::AudioSource>> AS_Loop;  // creation order; never shrinks
  std::vector<engine::Ref<engine::AudioClip>> currentFramePlayedSound;  // effects of this frame
  std::map<std::string, std::vector<E_SFX>> sfxGroupCapacityList;
  std::map<std::string, int> sfxGroupCapacityValue;
  std::map<std::string, int> sfxGroupCapacityCurrentCount;  // never below 0

  // Music. A clip already on AS_BGM and playing is not restarted.
  void PlayBGM(E_BGM key);
  void PlayBGM(engine::AudioClip* clip);
  void RemoveBGM();
  void PauseBGM();
  void ResumeBGM();
  void SetBGMOn(bool isOn);  // mutes, never stops

  // Effects. The key form applies the capacity groups, then the once-per-frame rule; the clip
  // form applies only the once-per-frame rule.
  void PlaySFX(E_SFX key);
  void PlaySFX(engine::AudioClip* clip);
  void SetSFXOn(bool isOn);  // mutes AS_SFX and every loop source, never stops them

  // Loop sounds on pooled sources: a source is free while it has no clip.
  engine::AudioSource* CreateLoopAudioSource();
  void InitLoopSound();
  engine::AudioSource* GetEmptyLoopSource();
  // `volume` (0..1) becomes the chosen loop source's volume.
  void PlayLoopSound(E_SFX key, float volume);
  void PlayLoopSound(engine::AudioClip* clip, float volume);
  void StopLoopSound(E_SFX key);
  void StopLoopSound(engine::AudioClip* clip);

  // Capacity groups, consulted in creation order. Re-creating a group keeps its key list, takes
  // the new capacity and resets its count to 0.
  void CreateSFXCapacityGroup(const std::string& groupName, int capacityValue,
                              const std::vector<E_SFX>& sfxList);
  // True when the key may play. The first-created group listing the key decides; when it has
  // room, a slot is booked and released `clip`'s length in game seconds later.
  bool CheckPlayCapacitySfx(E_SFX key, engine::AudioClip* clip);
  engine::Routine EndSfxCoroutine(std::string groupName, float clipLength);

 protected:
  void OnEnable() override;
  void OnFirstFrame() override;  // creates the first two loop sources

 private:
  // Empties currentFramePlayedSound at the end of every frame, after the late hooks (see .cpp).
  engine::Routine ForgetFramePlayedSounds();

  std::vector<std::string> groupCreationOrder_;  // the group maps' names, in creation order
};
