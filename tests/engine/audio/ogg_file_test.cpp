#include "engine/audio/ogg_file.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/data/data_error.h"
#include "tests/engine/audio/audio_test_support.h"
#include "tools/sound_generator/ogg_writer.h"

namespace engine::test {
namespace {

constexpr double kTau = 6.283185307179586;

// A 440 Hz sine at half scale with soft 10 ms edges.
std::vector<double> Tone(int rate, double seconds) {
  std::vector<double> samples(static_cast<std::size_t>(std::lround(rate * seconds)));
  const double edge = 0.01 * rate;
  const double last = static_cast<double>(samples.size() - 1);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double at = static_cast<double>(i);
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
  for (std::size_t i = 0; i < original.size(); ++i) {
    signal += original[i] * original[i];
    error += (original[i] - decoded[i]) * (original[i] - decoded[i]);
  }
  return 10.0 * std::log10(signal / error);
}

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
  }
}

// Where the last page of `bytes` starts.
std::size_t LastPage(const std::vector<std::uint8_t>& bytes) {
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
  notVorbis[29] = 'X';  // the "vorbis" of the first packet, after the 27+1 bytes of page header
  std::vector<std::uint8_t> garbledPage = good;
  garbledPage[lastPage] = 'X';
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
  EXPECT_EQ(engine.assets().Load("sounds/broken"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_NE(log.Text().find("broken.ogg"), std::string::npos) << log.Text();
  EXPECT_NE(log.Text().find("cut short"), std::string::npos) << log.Text();
}

}  // namespace
}  // namespace engine::test
