#include "engine/audio/ogg_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/read_file.h"
#include "engine/data/data_error.h"
#include "tests/engine/audio/audio_test_support.h"
#include "tools/sound_generator/ogg_writer.h"

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

namespace engine::test {
namespace {

constexpr double kTau = 6.283185307179586;

// A 440 Hz sine at half scale with soft 10 ms edges.
std::vector<double> Tone(int rate, double seconds) {
  // Rounding keeps a product such as 8000 * 1.3 at 10400 samples even if floating point puts it a
  // hair below; a cast alone would drop one.
  std::vector<double> samples(static_cast<std::size_t>(std::lround(rate * seconds)));
  const double edge = 0.01 * rate;
  const double last = static_cast<double>(samples.size() - 1);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double at = static_cast<double>(i);
    // The distance to the nearer end drives the fade, so the first and last samples are both 0. At
    // 22050 Hz the edge is 220.5 samples long, and sample 100 gets a gain of 0.5 * 100 / 220.5,
    // about 0.23.
    const double fromEdge = std::min(at, last - at);
    samples[i] = 0.5 * std::min(fromEdge / edge, 1.0) * std::sin(kTau * 440.0 * at / rate);
  }
  return samples;
}

std::vector<std::uint8_t> Encode(const std::vector<double>& samples, int rate) {
  const std::string bytes = sound_generator::EncodeMonoOgg(samples, rate, 0.6f);
  return {bytes.begin(), bytes.end()};
}

// Signal to error ratio of `decoded` against `original`, in dB.
double ToneToErrorDb(const std::vector<double>& original, std::span<const float> decoded) {
  double signal = 0.0, error = 0.0;
  // Runs over the original's length, so `decoded` must be at least as long. The caller asserts
  // equal lengths first.
  for (std::size_t i = 0; i < original.size(); ++i) {
    signal += original[i] * original[i];
    error += (original[i] - decoded[i]) * (original[i] - decoded[i]);
  }
  // Both sums are energies, hence 10 and not 20 times the logarithm. The 25 dB asked for below
  // means an error energy of about 1/316 of the signal's.
  return 10.0 * std::log10(signal / error);
}

// Vorbis blocks have power-of-two sizes, so odd lengths such as 11025 and 2205 samples cannot come
// out of whole blocks. They are right only if the end is trimmed to the length the stream states.
TEST(OggDecode, KeepsRateLengthAndWaveform) {
  const struct {
    int rate;
    double seconds;
  } cases[] = {{22050, 0.5}, {44100, 0.05}, {8000, 1.3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    const std::vector<double> tone = Tone(c.rate, c.seconds);
    const auto clip = DecodeOggVorbis(Encode(tone, c.rate), "tone");
    EXPECT_EQ(clip->name, "tone");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->sampleRate(), c.rate);
    ASSERT_EQ(clip->frameCount(), tone.size()) << "not a frame gained or lost";
    EXPECT_GT(ToneToErrorDb(tone, clip->samples()), 25.0);
    EXPECT_EQ(clip->samples().size(), tone.size());
    // Asked again once samples() has made the clip decode, in case decoding changed the length.
    EXPECT_EQ(clip->frameCount(), tone.size()) << "decoding keeps the length";
  }
}

// Clips are decoded on first use; their length is the one known before, whatever the decoder
// answers, and a decoder that fails leaves a silent clip and one logged error.
TEST(LazyClip, DecodesOnceOnFirstUseAndKeepsItsLength) {
  const struct {
    const char* label;
    std::vector<float> decoded;
    bool fails;
    std::vector<float> expected;
  } cases[] = {
      {"as long as known", {0.1f, 0.2f, 0.3f, 0.4f}, false, {0.1f, 0.2f, 0.3f, 0.4f}},
      {"longer: cut", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}, false, {0.1f, 0.2f, 0.3f, 0.4f}},
      {"shorter: silence after", {0.1f, 0.2f}, false, {0.1f, 0.2f, 0.f, 0.f}},
      {"damaged: silence", {0.1f}, true, {0.f, 0.f, 0.f, 0.f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    int decodes = 0;
    // Declared as 2 channels and 2 frames, so the clip must hold 4 samples: six decoded ones are
    // cut to four, and two are followed by two zeros. The function captures `decodes` and `c` by
    // reference, which works because both outlive the clip.
    const AudioClip clip("lazy", 8000, 2, 2, [&] {
      ++decodes;
      if (c.fails) throw DataError("Vorbis sound is damaged");
      return c.decoded;
    });
    EXPECT_EQ(clip.frameCount(), 2u);
    EXPECT_EQ(decodes, 0) << "not decoded before it is needed";
    ScopedLogCapture log;
    const std::span<const float> samples = clip.samples();
    EXPECT_EQ(std::vector<float>(samples.begin(), samples.end()), c.expected);
    // The second call has to reuse the first result. In the failing case this also shows that
    // decoding is not tried again, so the error is logged once.
    clip.samples();
    EXPECT_EQ(decodes, 1);
    EXPECT_EQ(clip.frameCount(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Error), c.fails ? 1 : 0);
    if (c.fails) {
      EXPECT_NE(log.Text().find("'lazy'"), std::string::npos) << log.Text();
    }
  }
}

TEST(GameSoundFiles, LengthKnownFromTheHeadersIsTheDecodedLength) {
  for (const char* name : {"bgm", "sfx_button", "ball_intocup", "cup_putontable", "cup_shuffle",
                           "popup_close", "popup_open", "score_acquired", "skill_acquired"}) {
    SCOPED_TRACE(name);
    // Tests run from the project folder.
    const FileBytes file = ReadRegularFile(std::string("assets/sounds/") + name + ".ogg", 1 << 20);
    ASSERT_TRUE(file) << file.error;
    stb_vorbis* decoder =
        stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(file.bytes.data()),
                               static_cast<int>(file.bytes.size()), nullptr, nullptr);
    ASSERT_NE(decoder, nullptr);
    const stb_vorbis_info info = stb_vorbis_get_info(decoder);
    std::size_t decoded = 0;
    std::array<float, 4096> chunk;
    // stb_vorbis takes the buffer size in floats but answers in frames per channel, so the sum
    // compares directly with frameCount. Zero marks the end of the stream.
    for (int frames;
         (frames = stb_vorbis_get_samples_float_interleaved(decoder, info.channels, chunk.data(),
                                                            static_cast<int>(chunk.size()))) > 0;)
      decoded += static_cast<std::size_t>(frames);
    stb_vorbis_close(decoder);
    const auto clip = LoadOggFile(std::string("assets/sounds/") + name + ".ogg");
    // samples() has not been called on this clip, so the count is the one known before decoding.
    EXPECT_EQ(clip->frameCount(), decoded);
  }
}

// Where the last page of `bytes` starts.
std::size_t LastPage(const std::vector<std::uint8_t>& bytes) {
  // Searches backwards from the last place where four bytes fit, so the first hit is the last
  // page. It needs at least 4 bytes, and 0 means that no page was found after the start.
  for (std::size_t at = bytes.size() - 4; at > 0; --at) {
    if (bytes[at] == 'O' && bytes[at + 1] == 'g' && bytes[at + 2] == 'g' && bytes[at + 3] == 'S')
      return at;
  }
  return 0;
}

TEST(OggDecode, BrokenFilesRaiseAClearError) {
  const std::vector<std::uint8_t> good = Encode(Tone(22050, 0.3), 22050);
  const std::size_t lastPage = LastPage(good);
  ASSERT_GT(lastPage, 0u);
  std::vector<std::uint8_t> notVorbis = good;
  // Byte 28 is the packet type, so byte 29 is the 'v'.
  notVorbis[29] = 'X';  // the "vorbis" of the first packet, after the 27+1 bytes of page header
  std::vector<std::uint8_t> garbledPage = good;
  // Just the last page's marker is spoiled, so a decoder that checks the first page alone would
  // miss it.
  garbledPage[lastPage] = 'X';
  // The three cuts differ in what is left of the last page: all but its final 10 bytes, 10 bytes
  // of its 27-byte fixed header, or nothing, where every remaining page is whole and only the end
  // of the stream is lacking.
  const struct {
    const char* label;
    std::vector<std::uint8_t> bytes;
    const char* message;
  } cases[] = {
      {"empty", {}, "not an Ogg file"},
      {"a WAV", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not an Ogg file"},
      {"cut inside a page", {good.begin(), good.end() - 10}, "cut short"},
      {"cut inside a page header", {good.begin(), good.begin() + lastPage + 10}, "cut short"},
      {"cut before the last page", {good.begin(), good.begin() + lastPage}, "no last page"},
      {"a page not starting with OggS", garbledPage, "does not start with OggS"},
      {"not Vorbis inside", notVorbis, "not Vorbis"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      DecodeOggVorbis(c.bytes, "broken");
      // Does not end the test, so the remaining cases still run. An exception of another type is
      // not caught here and fails the test.
      ADD_FAILURE() << "decoded a broken file";
    } catch (const DataError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

class OggAssetTest : public SoundAssetTest {};

TEST_F(OggAssetTest, LoadsByPathWithoutExtension) {
  const std::vector<std::uint8_t> ogg = Encode(Tone(22050, 0.2), 22050);
  Write("sounds/bgm.ogg", std::string(ogg.begin(), ogg.end()));
  auto* clip = engine.assets().Load<AudioClip>("sounds/bgm");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name, "bgm");
  EXPECT_EQ(clip->frameCount(), 4410u);
}

TEST_F(OggAssetTest, BrokenFileLogsOneErrorNamingItAndAnswersNone) {
  const std::vector<std::uint8_t> ogg = Encode(Tone(22050, 0.2), 22050);
  Write("sounds/broken.ogg", std::string(ogg.begin(), ogg.end() - 100));
  ScopedLogCapture log;
  // The DataError must not reach the caller of Load: it gets null, and the log names the file and
  // the reason.
  EXPECT_EQ(engine.assets().Load("sounds/broken"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_NE(log.Text().find("broken.ogg"), std::string::npos) << log.Text();
  EXPECT_NE(log.Text().find("cut short"), std::string::npos) << log.Text();
}

}  // namespace
}  // namespace engine::test
