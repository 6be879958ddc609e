/*
 * Checks an Ogg file's page structure, reads the Vorbis headers and returns a clip whose samples
 * are decoded later. The page walk comes first, so a stream without its end never reaches the
 * decoder. The function given to the clip owns a copy of the file and opens a second decoder over
 * it. Neither the caller's bytes nor the first decoder therefore has to outlive the call.
 */
#include "engine/audio/ogg_file.h"

#include <array>
#include <climits>
#include <vector>

#include "engine/audio/sound_file.h"
#include "engine/data/asset_database.h"
#include "engine/data/data_error.h"

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

namespace engine {
namespace {

constexpr std::size_t kPageHeaderBytes = 27;  // up to and including the segment count
constexpr std::uint8_t kLastPage = 0x04;      // the header-type flag of a stream's end

// Walks the pages so that a file cut short is refused, which the decoder would otherwise take
// as a shorter sound.
void CheckPages(std::span<const std::uint8_t> bytes) {
  static constexpr std::array<std::uint8_t, 4> kCapture = {'O', 'g', 'g', 'S'};
  std::size_t at = 0;
  std::uint8_t flags = 0;
  while (at < bytes.size()) {
    // `at` is below the size here, so the subtraction cannot wrap. The length test must come
    // before std::equal, which reads four bytes.
    if (bytes.size() - at < kCapture.size() ||
        !std::equal(kCapture.begin(), kCapture.end(), bytes.begin() + static_cast<long>(at))) {
      throw DataError(at == 0
                          ? "not an Ogg file"
                          : "Ogg page at byte " + std::to_string(at) + " does not start with OggS");
    }
    if (bytes.size() - at < kPageHeaderBytes) {
      throw DataError("Ogg page at byte " + std::to_string(at) + " is cut short");
    }
    // The segment count is the header's last byte, at offset 26. One size byte per segment
    // follows, so that table must fit before it is summed.
    const std::size_t segments = bytes[at + kPageHeaderBytes - 1];
    std::size_t end = at + kPageHeaderBytes + segments;
    if (end > bytes.size()) {
      throw DataError("Ogg page at byte " + std::to_string(at) + " is cut short");
    }
    // The page body is as long as its segment sizes added up: a page at 0 with segments of 255 and
    // 10 ends at 27 + 2 + 265 = 294.
    for (std::size_t i = 0; i < segments; ++i)
      end += bytes[at + kPageHeaderBytes + i];
    if (end > bytes.size()) {
      throw DataError("Ogg page at byte " + std::to_string(at) + " claims " +
                      std::to_string(end - at) + " bytes but only " +
                      std::to_string(bytes.size() - at) + " follow (file cut short?)");
    }
    // Overwritten by each page, so after the loop it holds the last page's flags.
    flags = bytes[at + 5];
    at = end;
  }
  // Only empty input leaves `at` at 0, since an accepted page moves it on by at least 27.
  if (at == 0) throw DataError("not an Ogg file (empty)");
  if ((flags & kLastPage) == 0) throw DataError("Ogg stream has no last page (file cut short?)");
}

// A decoder over a whole Vorbis stream in memory, its headers read.
struct VorbisStream {
  explicit VorbisStream(std::span<const std::uint8_t> bytes) {
    int error = 0;
    // The decoder reads `bytes` in place, so they must outlive it. The size must fit an int, which
    // DecodeOggVorbis checks beforehand.
    decoder = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!decoder) {
      throw DataError("Ogg stream is not Vorbis or its headers are damaged (decoder error " +
                      std::to_string(error) + ")");
    }
  }
  ~VorbisStream() { stb_vorbis_close(decoder); }
  // A copy would close the same decoder twice.
  VorbisStream(const VorbisStream&) = delete;
  VorbisStream& operator=(const VorbisStream&) = delete;

  stb_vorbis* decoder = nullptr;
};

std::vector<float> DecodeSamples(stb_vorbis* decoder) {
  const stb_vorbis_info info = stb_vorbis_get_info(decoder);
  std::vector<float> samples;
  // The stream length counts frames, so it is multiplied by the channels to give interleaved
  // floats. It only sets the capacity; the loop decides the real size.
  samples.reserve(static_cast<std::size_t>(stb_vorbis_stream_length_in_samples(decoder)) *
                  static_cast<std::size_t>(info.channels));
  std::array<float, 4096> chunk;
  for (;;) {
    // The last argument counts floats while the result counts frames: 4096 floats hold at most
    // 2048 stereo frames.
    const int frames = stb_vorbis_get_samples_float_interleaved(
        decoder, info.channels, chunk.data(), static_cast<int>(chunk.size()));
    if (frames <= 0) break;
    samples.insert(samples.end(), chunk.begin(),
                   chunk.begin() + static_cast<long>(frames) * info.channels);
  }
  // No more frames can mean the end or a failure, so the error is read after the loop to tell them
  // apart.
  const int error = stb_vorbis_get_error(decoder);
  if (error != VORBIS__no_error) {
    throw DataError("Vorbis sound is damaged (decoder error " + std::to_string(error) + ")");
  }
  return samples;
}

}  // namespace

std::unique_ptr<AudioClip> DecodeOggVorbis(std::span<const std::uint8_t> bytes, std::string name) {
  CheckPages(bytes);
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) throw DataError("Ogg file is too large");
  VorbisStream stream(bytes);
  const stb_vorbis_info info = stb_vorbis_get_info(stream.decoder);
  // Gives the clip its length in frames before any sample is decoded.
  const auto frames = static_cast<std::size_t>(stb_vorbis_stream_length_in_samples(stream.decoder));
  // Only the headers are read now: the sound is decoded when it is first played.
  return std::make_unique<AudioClip>(
      std::move(name), static_cast<int>(info.sample_rate), info.channels, frames,
      [file = std::vector<std::uint8_t>(bytes.begin(), bytes.end())] {
        // The temporary stream lives until the whole expression is done, so the decoder stays open
        // during DecodeSamples and is closed even if that throws.
        return DecodeSamples(VorbisStream(file).decoder);
      });
}

std::unique_ptr<AudioClip> LoadOggFile(const std::filesystem::path& file) {
  return LoadSoundFile(file, DecodeOggVorbis);
}

void RegisterOggLoader(AssetDatabase& assets) {
  assets.RegisterLoader(".ogg", [](const std::filesystem::path& file) -> std::unique_ptr<Object> {
    return LoadOggFile(file);
  });
}

}  // namespace engine
