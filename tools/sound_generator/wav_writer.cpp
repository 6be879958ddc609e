/*
 * Builds a complete WAV file in memory, a 44-byte header followed by two bytes per sample, and
 * writes it in one call. The header's sizes follow from the sample count, so they are known before
 * any sample is converted.
 */
#include "tools/sound_generator/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

namespace sound_generator {
namespace {

// Lowest byte first, whatever the host's byte order: 22050 (0x5622) in four bytes becomes 22 56 00
// 00.
void PutLe(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool WriteMonoWav(const std::filesystem::path& file, const std::vector<double>& samples,
                  int sampleRate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // This size leaves out the 8 bytes up to its own end, hence 36 rather than 44.
  PutLe(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 1, 2);  // mono
  PutLe(out, static_cast<std::uint32_t>(sampleRate), 4);
  PutLe(out, static_cast<std::uint32_t>(sampleRate * 2), 4);  // bytes a second
  PutLe(out, 2, 2);                                           // bytes a frame
  PutLe(out, 16, 2);
  out += "data";
  PutLe(out, dataBytes, 4);
  for (double sample : samples) {
    // Scaling by 32767 keeps both extremes within 16 bits: -1.0 becomes -32767, stored as 01 80.
    const long value = std::lround(std::clamp(sample, -1.0, 1.0) * 32767.0);
    PutLe(out,
          static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(value))),
          2);
  }
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(stream);
}

}  // namespace sound_generator
