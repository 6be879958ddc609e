// Checks the committed output of tools/sound_generator: every sound the game names is there,
// readable, gentle in level and free of clicks at its edges; the music loops without a seam; and
// each file still holds what the generator makes, after encoding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/ogg_file.h"
#include "tools/sound_generator/sounds.h"

namespace engine {
namespace {

struct Shape {
  double peakDbfs;
  double rms;
  float maxStep;  // largest change from one sample to the next
};

Shape Measure(std::span<const float> s) {
  Shape shape{-200.0, 0.0, 0.f};
  float peak = 0.f;
  double energy = 0.0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    peak = std::max(peak, std::abs(s[i]));
    energy += static_cast<double>(s[i]) * s[i];
    if (i > 0) shape.maxStep = std::max(shape.maxStep, std::abs(s[i] - s[i - 1]));
  }
  if (peak > 0.f) shape.peakDbfs = 20.0 * std::log10(peak);
  shape.rms = std::sqrt(energy / static_cast<double>(s.size()));
  return shape;
}

std::unique_ptr<AudioClip> LoadSound(const std::string& name) {
  // Tests run from the project folder.
  return LoadOggFile("assets/sounds/" + name + ".ogg");
}

TEST(GameSounds, EffectsAreShortGentleAndStartAndEndInSilence) {
  for (const char* name : {"sfx_button", "ball_intocup", "cup_putontable", "cup_shuffle",
                           "popup_close", "popup_open", "score_acquired", "skill_acquired"}) {
    SCOPED_TRACE(name);
    const auto clip = LoadSound(name);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_GT(clip->length(), 0.05);
    EXPECT_LT(clip->length(), 1.5);
    const Shape shape = Measure(clip->samples());
    EXPECT_NEAR(shape.peakDbfs, -12.0, 1.0);
    // A soft attack: the first half millisecond stays far below the peak.
    const auto head = clip->samples().first(11);
    EXPECT_LT(Measure(head).peakDbfs, shape.peakDbfs - 12.0);
    EXPECT_LT(std::abs(clip->samples().back()), 1e-3f) << "ends on a step";
  }
}

TEST(GameSounds, MusicIsAboutHalfAMinuteAndLoopsWithoutASeam) {
  const auto clip = LoadSound("bgm");
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_NEAR(clip->length(), 30.0, 2.0);
  const std::span<const float> s = clip->samples();
  const Shape shape = Measure(s);
  EXPECT_GE(shape.peakDbfs, -16.0);
  EXPECT_LE(shape.peakDbfs, -11.0);
  EXPECT_GT(shape.rms, 0.01) << "plays all the way through";
  // Played in a loop, the jump from the last sample to the first is no bigger than any step
  // inside the track, and the sound around the seam is as loud as anywhere else.
  EXPECT_LE(std::abs(s.front() - s.back()), shape.maxStep);
  EXPECT_GT(Measure(s.first(2205)).rms, 0.2 * shape.rms) << "the start is not a fade-in";
  EXPECT_GT(Measure(s.last(2205)).rms, 0.2 * shape.rms) << "the end is not a fade-out";
}

TEST(GameSounds, FilesHoldTheGeneratorsSoundsAsLoudAndLongAsMade) {
  std::vector<sound_generator::Sound> made = sound_generator::MakeSoundEffects();
  made.push_back(sound_generator::MakeBackgroundMusic());
  for (const sound_generator::Sound& sound : made) {
    SCOPED_TRACE(sound.name);
    const auto clip = LoadSound(sound.name);
    ASSERT_EQ(clip->frameCount(), sound.samples.size());
    double signal = 0.0, error = 0.0, decoded = 0.0;
    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
      const double s = sound.samples[i];
      const double d = clip->samples()[i];
      signal += s * s;
      decoded += d * d;
      error += (s - d) * (s - d);
    }
    EXPECT_NEAR(10.0 * std::log10(decoded / signal), 0.0, 0.5) << "dB louder or softer";
    // Tones come back within a few percent; noise is coded as noise of the same colour, so the
    // waveform of the shuffle matches only loosely.
    EXPECT_GT(10.0 * std::log10(signal / error), 10.0) << "dB of signal over the coding error";
  }
}

}  // namespace
}  // namespace engine
