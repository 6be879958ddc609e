#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_voice.h"
#include "engine/core/behaviour.h"

namespace engine {

// Plays clips from a scene object. The engine's AudioSystem moves every enabled source on by
// the frame's unscaled time at the end of each frame, so the frame in which Play is called is
// the first frame of playback: a clip of exactly k frames has isPlaying() true after k-1 frames
// and false after the k-th.
//
// The main clip (Play/Stop/Pause/Resume) and one-shots (PlayOneShot) are separate: Stop, Pause
// and a finished main clip leave one-shots playing out. `mute` silences both but their time
// keeps running; `volume` (0..1, clamped when mixed) scales both. Disabling the source or its
// object stops everything; enabling it again with `playWhenEnabled` plays the clip again.
class AudioSource : public Behaviour {
  ENGINE_TYPE(AudioSource)

 public:
  ~AudioSource() override;

  Ref<AudioClip> clip;  // what Play starts; a change takes effect at the next Play
  bool loop = false;    // read while playing: turning it off lets the clip finish
  bool mute = false;
  float volume = 1.f;
  bool playWhenEnabled = false;

  // Starts `clip` from the beginning (also when paused or playing). A disabled source or one
  // without a clip logs a warning and plays nothing.
  void Play();
  void Stop();    // main clip only; its time goes back to 0
  void Pause();   // main clip only; keeps its time
  void Resume();  // resumes a paused main clip; nothing otherwise
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  // Seconds into the main clip; 0 once stopped or finished.
  double time() const { return main_.seconds(); }

  // Plays `oneShot` once over whatever else this source plays, at volume × volumeScale.
  void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.f);
  std::size_t oneShotCount() const { return oneShots_.size(); }

  // What mixers read: the main voice while it plays, and the sounding one-shots.
  const AudioVoice& mainVoice() const { return main_; }
  const std::vector<AudioVoice>& oneShots() const { return oneShots_; }
  // True while the main clip plays or a one-shot sounds: the only sources time moves on.
  bool sounding() const { return playing_ || !oneShots_.empty(); }

  // Moves every voice on by `mixFrames` frames at kMixRate (the audio system calls this once a
  // frame, after mixing). Ended one-shots are dropped; an ended main clip stops.
  void AdvancePlayback(std::int64_t mixFrames);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool CanStart(const AudioClip* what, const char* call) const;

  AudioVoice main_;
  std::vector<AudioVoice> oneShots_;
  bool playing_ = false;
  bool paused_ = false;
};

}  // namespace engine
