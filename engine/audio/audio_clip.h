#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/type_info.h"

namespace engine {

// Decoded sound in memory: interleaved float samples in -1..1, `channels` per frame, at
// `sampleRate` frames a second. Loaded from WAV or Ogg Vorbis files by the asset database
// (wav_file.h, ogg_file.h) or made in code from generated samples. An empty clip (the default) has
// no frames and length 0.
class AudioClip : public Object {
  ENGINE_TYPE(AudioClip)

 public:
  AudioClip() = default;
  // Throws std::invalid_argument when the rate or channel count is not positive or the sample
  // count is not a whole number of frames.
  AudioClip(std::string clipName, int sampleRate, int channels, std::vector<float> samples);

  std::string name;

  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  std::size_t frameCount() const { return channels_ ? samples_.size() / channels_ : 0; }
  double length() const;  // seconds
  std::span<const float> samples() const { return samples_; }

 private:
  int sampleRate_ = 0;
  int channels_ = 0;
  std::vector<float> samples_;
};

}  // namespace engine
