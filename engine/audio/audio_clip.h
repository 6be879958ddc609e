#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/type_info.h"

namespace engine {

// Decoded sound in memory: interleaved float samples in -1..1, `channels` per frame, at
// `sampleRate` frames a second. Loaded from WAV or Ogg Vorbis files by the asset database
// (wav_file.h, ogg_file.h) or made in code from generated samples. An empty clip (the default) has
// no frames and length 0. A clip may be decoded on first use of its samples (Ogg Vorbis files
// are), so that sounds never played cost neither time nor memory; its length is known from the
// start and never changes.
class AudioClip : public Object {
  ENGINE_TYPE(AudioClip)

 public:
  AudioClip() = default;
  // Throws std::invalid_argument when the rate or channel count is not positive or the sample
  // count is not a whole number of frames.
  AudioClip(std::string clipName, int sampleRate, int channels, std::vector<float> samples);
  // A clip of `frames` frames whose samples `decode` makes on first use. Samples it answers past
  // `frames` are dropped and missing ones are silence; when it throws DataError, the clip is
  // silence and the error is logged. Throws std::invalid_argument as above.
  AudioClip(std::string clipName, int sampleRate, int channels, std::size_t frames,
            std::function<std::vector<float>()> decode);

  std::string name;

  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  std::size_t frameCount() const { return frames_; }
  double length() const;  // seconds
  std::span<const float> samples() const;

 private:
  int sampleRate_ = 0;
  int channels_ = 0;
  std::size_t frames_ = 0;
  // Samples are decoded on first use, when `decode_` is set.
  mutable std::vector<float> samples_;
  mutable std::function<std::vector<float>()> decode_;
};

}  // namespace engine
