#pragma once

#include <filesystem>
#include <vector>

namespace sound_generator {

// Writes `samples` (-1..1, clamped) as a mono 16-bit PCM WAV file at `sampleRate`. Answers
// false when the file cannot be written.
bool WriteMonoWav(const std::filesystem::path& file, const std::vector<double>& samples,
                  int sampleRate);

}  // namespace sound_generator
