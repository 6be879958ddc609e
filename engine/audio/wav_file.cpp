/*
 * Turns a WAV file in memory into a clip of interleaved floats. A walk over the RIFF chunks picks
 * out the format and the sample data in whichever order they come, and decoding starts only once
 * both are found. ReadLe fetches the numbers without checking bounds, so its callers make sure of
 * the size first. Samples are decoded at once, so the clip needs none of the input bytes
 * afterwards.
 */
#include "engine/audio/wav_file.h"

#include <cstring>
#include <vector>

#include "engine/audio/sound_file.h"
#include "engine/data/asset_database.h"
#include "engine/data/data_error.h"

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Builds a little-endian number of 1 to 4 bytes from its highest byte down, whatever the host's
// byte order: 44 AC 00 00 gives 0xAC44, which is 44100. `at + size` must lie within `bytes`.
std::uint32_t ReadLe(std::span<const std::uint8_t> bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

struct Format {
  std::uint16_t encoding = 0;
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
};

Format ReadFormat(std::span<const std::uint8_t> chunk) {
  // Sixteen bytes reach to the end of the bits-per-sample field, at offsets 14 and 15.
  if (chunk.size() < 16) throw DataError("WAV format chunk is too short");
  Format format;
  format.encoding = static_cast<std::uint16_t>(ReadLe(chunk, 0, 2));
  format.channels = static_cast<int>(ReadLe(chunk, 2, 2));
  // A stored rate above INT_MAX turns negative here and is refused below.
  format.sampleRate = static_cast<int>(ReadLe(chunk, 4, 4));
  format.bitsPerSample = static_cast<int>(ReadLe(chunk, 14, 2));
  if (format.encoding == kFormatExtensible) {
    // The real encoding is the first two bytes of the sub-format identifier.
    if (chunk.size() < 26) throw DataError("WAV extensible format chunk is too short");
    // Replaces the extensible marker, so the checks below and DecodeSample deal only with PCM or
    // float.
    format.encoding = static_cast<std::uint16_t>(ReadLe(chunk, 24, 2));
  }
  if (format.encoding != kFormatPcm && format.encoding != kFormatFloat) {
    throw DataError("WAV encoding " + std::to_string(format.encoding) +
                    " is not supported (only PCM and 32-bit float)");
  }
  const int bits = format.bitsPerSample;
  const bool pcmBits = bits == 8 || bits == 16 || bits == 24 || bits == 32;
  if ((format.encoding == kFormatPcm && !pcmBits) ||
      (format.encoding == kFormatFloat && bits != 32)) {
    throw DataError("WAV with " + std::to_string(bits) + " bits per sample is not supported");
  }
  // Together with a depth of at least 8 bits, this keeps frameBytes in DecodeWav above zero, so
  // the division there is defined.
  if (format.channels <= 0) throw DataError("WAV has no channels");
  if (format.sampleRate <= 0) throw DataError("WAV has no sample rate");
  return format;
}

// Needs a format that ReadFormat accepted: the size is then 1 to 4 bytes.
float DecodeSample(std::span<const std::uint8_t> data, std::size_t at, const Format& format) {
  const int size = format.bitsPerSample / 8;
  const std::uint32_t raw = ReadLe(data, at, size);
  if (format.encoding == kFormatFloat) {
    float sample = 0.f;
    std::memcpy(&sample, &raw, sizeof sample);  // std::bit_cast, which libc++ 13 lacks
    return sample;
  }
  // 0 becomes -1, 128 becomes 0 and 255 becomes 127/128.
  if (size == 1) return (static_cast<float>(raw) - 128.f) / 128.f;  // 8-bit PCM is unsigned
  // Sign-extend the top bit of the sample, then scale so full negative scale is -1.
  const int shift = 32 - format.bitsPerSample;
  // For 24 bits the shift is 8: 0x800000 becomes 0x80000000, and shifting back gives -8388608,
  // which divided by 2^23 is -1.
  const std::int32_t value = static_cast<std::int32_t>(raw << shift) >> shift;
  // A double holds a 32-bit value exactly, so rounding happens once, on the way to float. The
  // divisor is a long long because 2^31 does not fit an int.
  return static_cast<float>(static_cast<double>(value) /
                            static_cast<double>(1LL << (format.bitsPerSample - 1)));
}

}  // namespace

std::unique_ptr<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string name) {
  // ReadLe puts the first byte lowest, so the tags read backwards as numbers. The length test
  // comes first to keep both reads in range.
  if (bytes.size() < 12 || ReadLe(bytes, 0, 4) != 0x46464952 /* "RIFF" */ ||
      ReadLe(bytes, 8, 4) != 0x45564157 /* "WAVE" */) {
    throw DataError("not a RIFF/WAVE file");
  }
  Format format;
  bool haveFormat = false;
  std::span<const std::uint8_t> data;
  bool haveData = false;
  std::size_t at = 12;
  // A chunk starts with 8 bytes of id and size; a shorter tail is ignored.
  while (at + 8 <= bytes.size()) {
    const std::uint32_t id = ReadLe(bytes, at, 4);
    const std::size_t size = ReadLe(bytes, at + 4, 4);
    const std::size_t body = at + 8;
    // `body` is at most the file's size here, so the subtraction cannot wrap, and the claimed size
    // is compared before it is added to anything.
    if (size > bytes.size() - body) {
      throw DataError("WAV chunk at byte " + std::to_string(at) + " claims " +
                      std::to_string(size) + " bytes but only " +
                      std::to_string(bytes.size() - body) + " follow (file cut short?)");
    }
    if (id == 0x20746D66 /* "fmt " */) {
      format = ReadFormat(bytes.subspan(body, size));
      haveFormat = true;
    } else if (id == 0x61746164 /* "data" */) {
      // A view into `bytes`, not a copy. If there are several data chunks, the last one counts.
      data = bytes.subspan(body, size);
      haveData = true;
    }
    // A body of 5 bytes takes up 6. If the final pad byte is absent, `at` passes the end and the
    // loop stops.
    at = body + size + (size & 1);  // chunks are padded to an even size
  }
  if (!haveFormat) throw DataError("WAV has no format chunk");
  if (!haveData) throw DataError("WAV has no data chunk");

  // 16-bit stereo takes 4 bytes a frame, so 10 bytes of data give 2 frames.
  const std::size_t frameBytes = static_cast<std::size_t>(format.channels) *
                                 static_cast<std::size_t>(format.bitsPerSample / 8);
  // A partial frame at the end (a sloppy writer) is dropped rather than refused.
  const std::size_t frames = data.size() / frameBytes;
  std::vector<float> samples(frames * static_cast<std::size_t>(format.channels));
  const std::size_t sampleBytes = static_cast<std::size_t>(format.bitsPerSample / 8);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = DecodeSample(data, i * sampleBytes, format);
  }
  return std::make_unique<AudioClip>(std::move(name), format.sampleRate, format.channels,
                                     std::move(samples));
}

std::unique_ptr<AudioClip> LoadWavFile(const std::filesystem::path& file) {
  return LoadSoundFile(file, DecodeWav);
}

void RegisterWavLoader(AssetDatabase& assets) {
  assets.RegisterLoader(".wav", [](const std::filesystem::path& file) -> std::unique_ptr<Object> {
    return LoadWavFile(file);
  });
}

}  // namespace engine
