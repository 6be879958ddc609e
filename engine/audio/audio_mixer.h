#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class AudioSource;
struct AudioVoice;

// Sums what sources play into interleaved stereo float frames at kMixRate, reading their state
// and changing nothing (the audio system advances them afterwards). Mono clips go to both
// sides; of clips with more channels the first two are used. Clips at other rates are resampled
// linearly. The sum is clamped to -1..1.
class AudioMixer {
 public:
  // Fills `out` with `frames` stereo frames (2 × frames floats).
  void Mix(std::span<AudioSource* const> sources, std::int64_t frames, float masterVolume,
           std::vector<float>& out) const;

 private:
  static void AddVoice(const AudioVoice& voice, bool loop, float gain, std::span<float> out);
};

}  // namespace engine
