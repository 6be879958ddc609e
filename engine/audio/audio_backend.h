#pragma once

#include <cstdint>
#include <span>

namespace engine {

class AudioSource;

// Where the audio system sends each frame's sound. The system advances the sources itself,
// after Render, so every backend sees and leaves the same source state.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  // Plays `frames` frames at kMixRate of what `sources` sound like now.
  virtual void Render(std::span<AudioSource* const> sources, std::int64_t frames,
                      float masterVolume) = 0;
};

// Mixes nothing and plays nothing: for headless runs, tests and machines without a device.
class SilentAudioBackend final : public AudioBackend {
 public:
  const char* name() const override { return "silent"; }
  void Render(std::span<AudioSource* const>, std::int64_t, float) override {}
};

}  // namespace engine
