/*
 * Keeps one source's playback state: two flags and a voice for the main clip, and a list of
 * one-shot voices. Starting a sound puts a voice at cursor 0 and reports it to the audio system if
 * there is one; AdvancePlayback later moves the voices and retires those that ended. The system
 * holds plain pointers, so a source must unregister before it goes away.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/data/field_table.h"

namespace engine {

ENGINE_DEFINE_TYPE(AudioSource, Behaviour) {
  fields.Field("clip", &AudioSource::clip)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("volume", &AudioSource::volume)
      .Field("playWhenEnabled", &AudioSource::playWhenEnabled);
}

AudioSource::~AudioSource() {
  // A source removed without OnDisable (its engine went first) must not stay registered.
  if (AudioSystem* system = AudioSystem::Find()) system->Unregister(this);
}

// OnDisable unregisters the source, so a voice started after it would not be moved on.
bool AudioSource::CanStart(const AudioClip* what, const char* call) const {
  if (!isLive()) {
    LogWarning(std::string("AudioSource.") + call + " on '" + sceneObject().Path() +
               "': the source is disabled or inactive");
    return false;
  }
  if (!what) {
    LogWarning(std::string("AudioSource.") + call + " on '" + sceneObject().Path() + "': no clip");
    return false;
  }
  return true;
}

void AudioSource::Play() {
  if (!CanStart(clip.Get(), "Play")) return;
  // The voice keeps its own clip reference, so changing the field later leaves the current sound
  // alone.
  main_ = AudioVoice{clip, 0, 1.f};
  playing_ = true;
  paused_ = false;
  if (AudioSystem* system = AudioSystem::Find()) system->RecordStart(*this, *clip, false, volume);
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  main_.cursor = 0;
}

void AudioSource::Pause() {
  if (!playing_) return;
  playing_ = false;
  paused_ = true;
}

void AudioSource::Resume() {
  // Stop clears this flag, so a stopped or finished clip cannot be restarted from here.
  if (!paused_) return;
  paused_ = false;
  playing_ = true;
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  if (!CanStart(oneShot, "PlayOneShot")) return;
  oneShots_.push_back(AudioVoice{oneShot, 0, volumeScale});
  if (AudioSystem* system = AudioSystem::Find()) {
    system->RecordStart(*this, *oneShot, true, volume * volumeScale);
  }
}

void AudioSource::AdvancePlayback(std::int64_t mixFrames) {
  // Advance answers false once the voice has ended; Stop then rewinds it, so time() reads 0.
  if (playing_ && !main_.Advance(mixFrames, loop)) Stop();
  if (oneShots_.empty()) return;
  std::erase_if(oneShots_, [&](AudioVoice& voice) { return !voice.Advance(mixFrames, false); });
}

void AudioSource::OnEnable() {
  if (AudioSystem* system = AudioSystem::Find()) system->Register(this);
  // Testing the clip here spares a source without one the warning Play would log.
  if (playWhenEnabled && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  // Stop leaves one-shots alone; uncleared, they would carry on when the source is enabled again.
  oneShots_.clear();
  if (AudioSystem* system = AudioSystem::Find()) system->Unregister(this);
}

}  // namespace engine
