/*
 * Builds clips from samples in hand or from a decoder that runs at the first call to samples().
 * Both ways fix the frame count at construction, so asking for the length never starts decoding.
 */
#include "engine/audio/audio_clip.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/data/data_error.h"
#include "engine/data/field_table.h"

namespace engine {

ENGINE_DEFINE_TYPE(AudioClip, Object) {}

namespace {

void CheckFormat(const std::string& name, int sampleRate, int channels) {
  if (sampleRate <= 0)
    throw std::invalid_argument("audio clip '" + name + "': sample rate must be positive");
  if (channels <= 0) throw std::invalid_argument("audio clip '" + name + "': needs a channel");
}

}  // namespace

AudioClip::AudioClip(std::string clipName, int sampleRate, int channels, std::vector<float> samples)
    : name(std::move(clipName)),
      sampleRate_(sampleRate),
      channels_(channels),
      samples_(std::move(samples)) {
  // Must come before the modulo and division below, which a channel count of 0 would break.
  CheckFormat(name, sampleRate, channels);
  if (samples_.size() % static_cast<std::size_t>(channels) != 0) {
    throw std::invalid_argument("audio clip '" + name + "': samples are not whole frames");
  }
  frames_ = samples_.size() / static_cast<std::size_t>(channels);
}

AudioClip::AudioClip(std::string clipName, int sampleRate, int channels, std::size_t frames,
                     std::function<std::vector<float>()> decode)
    : name(std::move(clipName)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(frames),
      decode_(std::move(decode)) {
  CheckFormat(name, sampleRate, channels);
}

std::span<const float> AudioClip::samples() const {
  if (decode_) {
    // Taking the decoder out first makes this a single attempt: a failure is not retried, and
    // whatever the decoder captured is released on return.
    const auto decode = std::move(decode_);
    decode_ = nullptr;
    try {
      samples_ = decode();
    } catch (const DataError& error) {
      LogError("audio clip '" + name + "': " + error.what() + "; it plays as silence");
      samples_.clear();
    }
    // Readers index by the promised frame count: 100 stereo frames need 200 floats, so 180 decoded
    // ones gain 20 zeros.
    samples_.resize(frames_ * static_cast<std::size_t>(channels_), 0.f);
  }
  return samples_;
}

double AudioClip::length() const {
  return sampleRate_ ? static_cast<double>(frameCount()) / sampleRate_ : 0.0;
}

}  // namespace engine
