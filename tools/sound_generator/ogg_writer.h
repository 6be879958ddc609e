#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sound_generator {

// How hard the encoder works to keep detail, in libvorbis's VBR scale (-0.1..1.0). At 0.6 every
// sound of ours decodes to the same loudness and spectrum as its samples, at a tenth of the
// bytes of 16-bit PCM.
inline constexpr float kOggQuality = 0.6f;

// `samples` (-1..1, clamped) as a mono Ogg Vorbis stream at `sampleRate`. The bytes are the same
// on every run for the same samples (a fixed stream serial number). Answers an empty string when
// the encoder refuses the rate or quality.
std::string EncodeMonoOgg(const std::vector<double>& samples, int sampleRate, float quality);

// Writes EncodeMonoOgg's bytes to `file`. Answers false when encoding fails or the file cannot be
// written.
bool WriteMonoOgg(const std::filesystem::path& file, const std::vector<double>& samples,
                  int sampleRate);

}  // namespace sound_generator
