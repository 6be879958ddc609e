#include "engine/audio/audio_clip.h"

#include <stdexcept>

#include "engine/data/field_table.h"

namespace engine {

ENGINE_DEFINE_TYPE(AudioClip, Object) {}

AudioClip::AudioClip(std::string clipName, int sampleRate, int channels, std::vector<float> samples)
    : name(std::move(clipName)),
      sampleRate_(sampleRate),
      channels_(channels),
      samples_(std::move(samples)) {
  if (sampleRate <= 0)
    throw std::invalid_argument("audio clip '" + name + "': sample rate must be positive");
  if (channels <= 0) throw std::invalid_argument("audio clip '" + name + "': needs a channel");
  if (samples_.size() % static_cast<std::size_t>(channels) != 0) {
    throw std::invalid_argument("audio clip '" + name + "': samples are not whole frames");
  }
}

double AudioClip::length() const {
  return sampleRate_ ? static_cast<double>(frameCount()) / sampleRate_ : 0.0;
}

}  // namespace engine
