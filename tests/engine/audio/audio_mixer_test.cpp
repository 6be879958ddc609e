#include "engine/audio/audio_mixer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/audio/audio_test_support.h"

namespace engine::test {
namespace {

class AudioMixerTest : public AudioTest {
 protected:
  AudioClip* Clip(std::string name, int rate, int channels, std::vector<float> samples) {
    return Keep(std::make_unique<AudioClip>(std::move(name), rate, channels, std::move(samples)));
  }
  AudioSource* Playing(AudioClip* clip) {
    AudioSource* source = NewSource();
    source->clip = clip;
    source->Play();
    return source;
  }
  std::vector<float> Mix(std::vector<AudioSource*> sources, std::int64_t frames,
                         float master = 1.f) {
    std::vector<float> out;
    mixer.Mix(sources, frames, master, out);
    return out;
  }
  static std::vector<float> Left(const std::vector<float>& stereo) {
    std::vector<float> left;
    for (std::size_t i = 0; i < stereo.size(); i += 2)
      left.push_back(stereo[i]);
    return left;
  }

  AudioMixer mixer;
};

// Element by element, to within float rounding; a size difference fails too.
auto FloatsNear(const std::vector<float>& expected) {
  return ::testing::Pointwise(::testing::FloatNear(1e-6f), expected);
}

TEST_F(AudioMixerTest, MonoGoesToBothSidesScaledByVolumeAndMaster) {
  AudioSource* source = Playing(Clip("mono", kMixRate, 1, std::vector<float>(8, 0.5f)));
  source->volume = 0.5f;
  EXPECT_THAT(Mix({source}, 3, 0.8f), FloatsNear(std::vector<float>(6, 0.2f)));
}

TEST_F(AudioMixerTest, StereoKeepsItsSides) {
  AudioSource* source = Playing(Clip("stereo", kMixRate, 2, {0.25f, -0.25f, 0.5f, -0.5f}));
  EXPECT_THAT(Mix({source}, 2), FloatsNear(std::vector<float>{0.25f, -0.25f, 0.5f, -0.5f}));
}

TEST_F(AudioMixerTest, SilentStatesMixNothing) {
  AudioClip* clip = Clip("mono", kMixRate, 1, std::vector<float>(8, 0.5f));
  AudioSource* muted = Playing(clip);
  muted->mute = true;
  muted->PlayOneShot(clip);
  AudioSource* paused = Playing(clip);
  paused->Pause();
  AudioSource* stopped = Playing(clip);
  stopped->Stop();
  AudioSource* zeroVolume = Playing(clip);
  zeroVolume->volume = 0.f;
  EXPECT_THAT(Mix({muted, paused, stopped, zeroVolume}, 4), FloatsNear(std::vector<float>(8, 0.f)));
  EXPECT_THAT(Mix({Playing(clip)}, 4, 0.f), FloatsNear(std::vector<float>(8, 0.f)));
}

TEST_F(AudioMixerTest, HalfRateClipIsInterpolatedAndFadesIntoSilenceAtItsEnd) {
  AudioSource* source = Playing(Clip("ramp", kMixRate / 2, 1, {0.f, 0.2f, 0.4f, 0.6f}));
  EXPECT_THAT(Left(Mix({source}, 10)), FloatsNear(std::vector<float>{0.f, 0.1f, 0.2f, 0.3f, 0.4f,
                                                                     0.5f, 0.6f, 0.3f, 0.f, 0.f}));
}

TEST_F(AudioMixerTest, LoopJoinsTheEndToTheStart) {
  AudioSource* source = Playing(Clip("steps", kMixRate, 1, {0.1f, 0.2f, 0.3f}));
  source->loop = true;
  EXPECT_THAT(Left(Mix({source}, 7)),
              FloatsNear(std::vector<float>{0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f}));
}

TEST_F(AudioMixerTest, ContinuesFromWhereTheSourceWasAdvanced) {
  AudioSource* source = Playing(Clip("steps", kMixRate, 1, {0.1f, 0.2f, 0.3f, 0.4f}));
  source->AdvancePlayback(2);
  EXPECT_THAT(Left(Mix({source}, 3)), FloatsNear(std::vector<float>{0.3f, 0.4f, 0.f}));
}

TEST_F(AudioMixerTest, OneShotsAddWithTheirScaleAndTheSumIsClamped) {
  AudioClip* clip = Clip("loud", kMixRate, 1, std::vector<float>(4, 0.4f));
  AudioSource* source = NewSource();
  source->volume = 0.5f;
  source->PlayOneShot(clip);
  source->PlayOneShot(clip, 0.5f);
  EXPECT_THAT(Left(Mix({source}, 1)), FloatsNear(std::vector<float>{0.3f}));

  AudioSource* loud = NewSource();
  for (int i = 0; i < 4; ++i)
    loud->PlayOneShot(clip);
  EXPECT_THAT(Left(Mix({loud}, 1)), FloatsNear(std::vector<float>{1.f}));
}

}  // namespace
}  // namespace engine::test
