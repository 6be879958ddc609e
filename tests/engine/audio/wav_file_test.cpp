/*
 * Builds WAV files in memory with WavBytes, decodes them and compares the samples with expected
 * values, or expects a DataError whose text contains a given fragment. Both sets are tables, so a
 * new layout or defect needs just one more entry. The asset tests write such files to a temporary
 * folder and load them by path, the last one through a template whose AudioSource refers to a
 * clip.
 */
#include "engine/audio/wav_file.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/data/clone.h"
#include "engine/data/data_error.h"
#include "tests/engine/audio/audio_test_support.h"
#include "tests/engine/audio/wav_bytes.h"
#include "tests/support/temp_folder.h"

namespace engine::test {
namespace {

// `samples` holds the expected values interleaved by channel, scaled so that full negative range
// is -1.
struct DecodeCase {
  const char* label;
  std::vector<std::uint8_t> wav;
  int channels;
  std::vector<float> samples;
};

// Integer samples are divided by half their range: 16384 / 32768 = 0.5 for 16 bits, and (192 -
// 128) / 128 = 0.5 for unsigned 8 bits. The largest positive value therefore stays just below 1.
// Multi-byte samples are given low byte first. In the last case three samples on two channels make
// one whole frame, and the leftover 4096 must not appear.
std::vector<DecodeCase> DecodeCases() {
  return {
      {"16-bit mono",
       WavBytes().Riff().Format(1, 1, 22050, 16).Int16Data({0, 16384, -32768, 32767}).Finish(),
       1,
       {0.f, 0.5f, -1.f, 32767.f / 32768.f}},
      {"8-bit is unsigned around 128",
       WavBytes().Riff().Format(1, 1, 8000, 8).Data({128, 192, 0}).Finish(),
       1,
       {0.f, 0.5f, -1.f}},
      {"24-bit sign-extends",
       WavBytes().Riff().Format(1, 1, 8000, 24).Data({0x00, 0x00, 0x40, 0x00, 0x00, 0x80}).Finish(),
       1,
       {0.5f, -1.f}},
      {"32-bit integer",
       WavBytes().Riff().Format(1, 1, 8000, 32).Data({0, 0, 0, 0xC0}).Finish(),
       1,
       {-0.5f}},
      {"32-bit float",
       WavBytes().Riff().Format(3, 1, 8000, 32).Data({0x00, 0x00, 0x80, 0x3E}).Finish(),
       1,
       {0.25f}},
      {"extensible header names PCM inside",
       WavBytes().Riff().Format(0xFFFE, 2, 8000, 16, 1).Int16Data({16384, -16384}).Finish(),
       2,
       {0.5f, -0.5f}},
      {"unknown chunks with odd sizes are skipped",
       WavBytes()
           .Riff()
           .Chunk("LIST", "odd")
           .Format(1, 2, 8000, 16)
           .Chunk("junk", "x")
           .Int16Data({8192, -8192, 0, 0})
           .Finish(),
       2,
       {0.25f, -0.25f, 0.f, 0.f}},
      {"a partial frame at the end is dropped",
       WavBytes().Riff().Format(1, 2, 8000, 16).Int16Data({8192, -8192, 4096}).Finish(),
       2,
       {0.25f, -0.25f}},
  };
}

TEST(WavDecode, ReadsEverySupportedLayout) {
  for (const DecodeCase& c : DecodeCases()) {
    SCOPED_TRACE(c.label);
    auto clip = DecodeWav(c.wav, "tone");
    EXPECT_EQ(clip->name, "tone");
    EXPECT_EQ(clip->channels(), c.channels);
    // Stops the test on a wrong count, since the loop below indexes the clip by the expected
    // length.
    ASSERT_EQ(clip->samples().size(), c.samples.size());
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
      EXPECT_NEAR(clip->samples()[i], c.samples[i], 1e-6f) << "sample " << i;
    }
  }
}

TEST(WavDecode, KeepsRateAndLength) {
  auto clip = DecodeWav(WavBytes()
                            .Riff()
                            .Format(1, 2, 22050, 16)
                            .Int16Data(std::vector<std::int16_t>(22050))
                            .Finish(),
                        "half_second");
  EXPECT_EQ(clip->sampleRate(), 22050);
  // 22050 values over 2 channels are 11025 frames, which at 22050 Hz last half a second. Counting
  // values as frames would double both results.
  EXPECT_EQ(clip->frameCount(), 11025u);
  EXPECT_DOUBLE_EQ(clip->length(), 0.5);
}

struct BrokenCase {
  const char* label;
  std::vector<std::uint8_t> wav;
  const char* message;
};

TEST(WavDecode, BrokenFilesRaiseAClearError) {
  // Some entries also fix the order of the checks. The compressed file has an unusual depth of 4
  // bits as well, yet the message must be about its encoding; files with an empty data chunk must
  // still be refused for their format. In the file cut short, the header claims 4000 bytes while 4
  // are present.
  const std::vector<BrokenCase> cases = {
      {"empty", {}, "not a RIFF/WAVE file"},
      {"another RIFF type",
       {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '},
       "not a RIFF/WAVE"},
      {"no format", WavBytes().Riff().Int16Data({1, 2}).Finish(), "no format chunk"},
      {"no data", WavBytes().Riff().Format(1, 1, 8000, 16).Finish(), "no data chunk"},
      {"cut short", WavBytes().Riff().Format(1, 1, 8000, 16).Data({1, 2, 3, 4}, 4000).Finish(),
       "claims 4000 bytes but only 4 follow"},
      {"compressed", WavBytes().Riff().Format(2, 1, 8000, 4).Data({1}).Finish(),
       "encoding 2 is not supported"},
      {"odd bit depth", WavBytes().Riff().Format(1, 1, 8000, 12).Data({1, 2}).Finish(),
       "12 bits per sample"},
      {"64-bit float", WavBytes().Riff().Format(3, 1, 8000, 64).Data({}).Finish(),
       "64 bits per sample"},
      {"no channels", WavBytes().Riff().Format(1, 0, 8000, 16).Data({}).Finish(), "no channels"},
      {"short format chunk", WavBytes().Riff().Chunk("fmt ", "abcd").Data({}).Finish(),
       "format chunk is too short"},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      DecodeWav(c.wav, "broken");
      // Reached only if nothing was thrown. The failure is recorded and the loop goes on to the
      // next case.
      ADD_FAILURE() << "decoded a broken file";
    } catch (const DataError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

class WavAssetTest : public SoundAssetTest {};

TEST_F(WavAssetTest, LoadsByPathWithoutExtension) {
  Write("sounds/popup_open.wav",
        WavBytes().Riff().Format(1, 1, 22050, 16).Int16Data({0, 100, 200}).FinishText());
  auto* clip = engine.assets().Load<AudioClip>("sounds/popup_open");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name, "popup_open");
  EXPECT_EQ(clip->frameCount(), 3u);
  // A second load has to return the very same object, not an equal copy.
  EXPECT_EQ(engine.assets().Load<AudioClip>("sounds/popup_open"), clip) << "loaded once";
}

TEST_F(WavAssetTest, BrokenFileLogsOneErrorNamingItAndAnswersNone) {
  std::string wav = WavBytes().Riff().Format(1, 1, 22050, 16).Int16Data({1, 2, 3, 4}).FinishText();
  // The four samples take 8 bytes, and the data chunk still claims 8 after the cut leaves 5. The
  // sizes were written before the cut, so they no longer match the file.
  wav.resize(wav.size() - 3);  // a file cut short in its data
  Write("sounds/broken.wav", wav);
  ScopedLogCapture log;
  EXPECT_EQ(engine.assets().Load("sounds/broken"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_NE(log.Text().find("broken.wav"), std::string::npos) << log.Text();
  EXPECT_NE(log.Text().find("cut short"), std::string::npos) << log.Text();
}

TEST_F(WavAssetTest, TemplateReferencesAClipAsAnAsset) {
  Write("sounds/tone.wav", WavBytes()
                               .Riff()
                               .Format(1, 1, 600, 16)
                               .Int16Data(std::vector<std::int16_t>(40, 1000))
                               .FinishText());
  // The fixture creates only sounds/, so the folder for the template has to be made before writing
  // to it.
  std::filesystem::create_directories(folder.Path() / "templates");
  // The extra pair of braces around the component makes "components" a JSON array with one object
  // in it; without them it would be that object itself.
  const nlohmann::json speaker = {{"name", "Speaker"},
                                  {"components",
                                   {{{"type", "AudioSource"},
                                     {"clip", "asset:sounds/tone"},
                                     {"loop", true},
                                     {"mute", false},
                                     {"volume", 0.25},
                                     {"playWhenEnabled", true}}}}};
  Write("templates/speaker.template.json", speaker.dump());

  auto* original = engine.assets().Load<SceneObject>("templates/speaker");
  ASSERT_NE(original, nullptr);
  SceneObject* copy = Instantiate(*original);
  auto* source = copy->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  // True only if the text "asset:sounds/tone" was resolved to a loaded clip and the copy kept the
  // reference.
  ASSERT_TRUE(source->clip);
  EXPECT_EQ(source->clip->name, "tone");
  EXPECT_TRUE(source->loop);
  EXPECT_FLOAT_EQ(source->volume, 0.25f);
  // Checked before any step. A source enabled without its clip would not start, so the copy must
  // have its fields filled in before it is enabled.
  EXPECT_TRUE(source->isPlaying()) << "played on awake";
  engine.Run(5);  // 4 frames long, looping
  EXPECT_TRUE(source->isPlaying());
  // Five frames of a 4-frame loop leave one. Without looping, the clip would have ended with its
  // time at 0.
  EXPECT_NEAR(source->time(), 1.0 / 60.0, 1e-12);
}

}  // namespace
}  // namespace engine::test
