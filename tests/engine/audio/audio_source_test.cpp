/*
 * Steps an engine with silent audio frame by frame and checks what AudioSource reports after exact
 * numbers of steps: play state, time, one-shot count and the record of starts. Most tests take a
 * source from NewSource, hand clips to the engine's assets through Keep, start playback and then
 * let Step or Run move the clock. Clips last a whole number of game frames in all but one of the
 * fixture's tests, so the step on which a sound ends can be predicted. The two AudioSystemInstall
 * tests build their own Engine, because the fixture has already installed audio with start
 * recording switched on.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/audio/audio_test_support.h"

namespace engine::test {
namespace {

// The engine's step length. Expected times are multiples of it and are compared within 1e-12,
// because 1/60 has no exact binary form and repeated sums may differ in the last bits.
constexpr double kFrame = 1.0 / 60.0;

class AudioSourceTest : public AudioTest {};

// The clip holds 30 samples at 600 Hz and each step plays 10, so the third step lands exactly on
// the end. Playback has to finish in that step, not one later, and the time goes back to 0 instead
// of staying at 3/60.
TEST_F(AudioSourceTest, ClipEndsOnItsLastFrameAndTimeReturnsToZero) {
  AudioSource* source = NewSource();
  source->clip = Keep(FramesLongClip("three_frames", 3));
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_DOUBLE_EQ(source->time(), 0.0);

  engine.Step();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), kFrame, 1e-12);
  engine.Step();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 2 * kFrame, 1e-12);
  engine.Step();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_DOUBLE_EQ(source->time(), 0.0);
}

// Play is called here from inside a step. The audio update has to come after OnFirstFrame in the
// same step, so that the two-frame clip has played one frame when step 1 returns and ends in step
// 2, just as if it had been started before the step.
TEST_F(AudioSourceTest, PlayInsideAFrameCountsThatFrameAsTheFirst) {
  struct PlaysOnFirstFrame : Behaviour {
    AudioSource* source = nullptr;
    void OnFirstFrame() override { source->Play(); }
  };
  AudioSource* source = NewSource();
  source->clip = Keep(FramesLongClip("two_frames", 2));
  // The pointer is filled in after AddComponent returns, so the test relies on OnFirstFrame
  // waiting for the next step.
  source->sceneObject().AddComponent<PlaysOnFirstFrame>()->source = source;

  engine.Step();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), kFrame, 1e-12);
  engine.Step();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopPauseResumeAndReplay) {
  AudioSource* source = NewSource();
  source->clip = Keep(FramesLongClip("ten_frames", 10));

  source->Play();
  engine.Run(3);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  // If pausing let the time run, it would read 8 frames here. The clip is 10 long, so it would not
  // have ended and hidden the mistake.
  engine.Run(5);
  EXPECT_NEAR(source->time(), 3 * kFrame, 1e-12) << "a paused clip keeps its time";

  source->Resume();
  engine.Run(2);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 5 * kFrame, 1e-12);

  source->Play();
  EXPECT_DOUBLE_EQ(source->time(), 0.0) << "Play restarts from the beginning";
  // Moves the time off zero, so that the zero expected after Stop proves a reset and is not left
  // over from Play.
  engine.Step();

  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(source->isPaused());
  EXPECT_DOUBLE_EQ(source->time(), 0.0);
  source->Resume();
  EXPECT_FALSE(source->isPlaying()) << "only a paused clip resumes";

  source->Pause();
  EXPECT_FALSE(source->isPaused()) << "a stopped clip does not become paused";
}

TEST_F(AudioSourceTest, LoopWrapsAndTurningLoopOffLetsTheClipFinish) {
  AudioSource* source = NewSource();
  source->clip = Keep(FramesLongClip("four_frames", 4));
  source->loop = true;
  source->Play();

  engine.Run(9);  // two whole laps and one frame
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), kFrame, 1e-12);

  // Nine frames of a four-frame loop leave the clip one frame into its third lap. Two more bring
  // it to frame 3, still playing, and the next reaches frame 4 and ends it: clearing loop lets the
  // current lap finish and does not cut it.
  source->loop = false;
  engine.Run(2);
  EXPECT_TRUE(source->isPlaying());
  engine.Step();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopWrapKeepsTheRemainderWhenFramesDoNotDivideTheClip) {
  // 25 clip frames at 600 Hz: each game frame is 10, so after 3 frames the time is 5 frames in.
  AudioSource* source = NewSource();
  source->clip = Keep(ConstantClip("odd_length", 25));
  source->loop = true;
  source->Play();
  engine.Run(3);
  // Going back to zero at the wrap would give 0 here, and a loop would lose a little time on such
  // laps. The overshoot, 30 - 25 = 5 clip frames, has to carry over.
  EXPECT_NEAR(source->time(), 5.0 / 600.0, 1e-12);
}

// Muting must not stop the clock: the clip still ends on its third frame, so code waiting for
// isPlaying to turn false works with the sound off.
TEST_F(AudioSourceTest, MutedSourceKeepsPlayingAndItsTimeRuns) {
  AudioSource* source = NewSource();
  source->clip = Keep(FramesLongClip("three_frames", 3));
  source->mute = true;
  source->Play();
  engine.Run(2);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 2 * kFrame, 1e-12);
  engine.Step();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, TimeFollowsUnscaledTimeNotGameTime) {
  AudioSource* source = NewSource();
  source->clip = Keep(FramesLongClip("ten_frames", 10));
  // Game time stands still from here on, so four frames of progress can only come from unscaled
  // time.
  engine.time().timeScale = 0.f;
  source->Play();
  engine.Run(4);
  EXPECT_NEAR(source->time(), 4 * kFrame, 1e-12);
}

// Both one-shots share one clip but are counted and timed separately. The first starts before step
// 1 and the second after it, so after three steps the first has played its 3 frames and is gone
// while the second has played 2; the fourth step ends that one too.
TEST_F(AudioSourceTest, OneShotsOverlapAndOutliveStopOfTheMainClip) {
  AudioSource* source = NewSource();
  AudioClip* shot = Keep(FramesLongClip("shot", 3));
  source->clip = Keep(FramesLongClip("main", 10));
  source->Play();
  source->PlayOneShot(shot);
  engine.Step();
  source->PlayOneShot(shot, 0.5f);
  EXPECT_EQ(source->oneShotCount(), 2u);

  source->Stop();
  EXPECT_EQ(source->oneShotCount(), 2u) << "Stop leaves one-shots playing out";
  engine.Run(2);
  EXPECT_EQ(source->oneShotCount(), 1u) << "the first ended on its third frame";
  engine.Step();
  EXPECT_EQ(source->oneShotCount(), 0u);
  EXPECT_FALSE(source->isPlaying());
}

// The audio system moves on only sounding sources, so `sounding` must hold for every state in
// which time runs, and a source left silent for a while must start and resume where it should.
TEST_F(AudioSourceTest, SoundingCoversEveryStateInWhichTimeRuns) {
  AudioSource* source = NewSource();
  AudioClip* shot = Keep(FramesLongClip("shot", 2));
  source->clip = Keep(FramesLongClip("main", 6));
  EXPECT_FALSE(source->sounding());
  // Silent frames before the first Play. Together with the 7 paused ones below they show that time
  // missed while not sounding is never added later: 2 + 1 frames are played, whereas counting the
  // pause would run past the end of the 6-frame clip.
  engine.Run(5);

  source->Play();
  EXPECT_TRUE(source->sounding());
  engine.Run(2);
  source->Pause();
  EXPECT_FALSE(source->sounding());
  engine.Run(7);
  source->Resume();
  EXPECT_TRUE(source->sounding());
  engine.Step();
  EXPECT_NEAR(source->time(), 3 * kFrame, 1e-12) << "paused frames are not played";

  // Stops the main clip first, so that sounding can only come from the one-shot.
  source->Stop();
  source->PlayOneShot(shot);
  EXPECT_TRUE(source->sounding()) << "a one-shot sounds without the main clip";
  engine.Step();
  EXPECT_TRUE(source->sounding());
  engine.Step();
  EXPECT_FALSE(source->sounding()) << "the one-shot ended on its second frame";

  source->loop = true;
  source->Play();
  engine.Run(13);
  EXPECT_TRUE(source->sounding());
  EXPECT_NEAR(source->time(), kFrame, 1e-12) << "13 frames of a 6-frame loop";
}

TEST_F(AudioSourceTest, DisablingStopsEverythingAndPlayOnAwakeStartsAgain) {
  AudioSource* source = NewSource();
  source->clip = Keep(FramesLongClip("main", 10));
  source->playWhenEnabled = true;
  // The source was added before playWhenEnabled was set, and the flag acts when the source becomes
  // enabled, so it is switched off and on to trigger it.
  source->SetEnabled(false);
  source->SetEnabled(true);
  EXPECT_TRUE(source->isPlaying());
  source->PlayOneShot(source->clip.Get());
  engine.Run(2);

  // Deactivating the object has to reach the source like disabling it does: the clip and the
  // one-shot stop, and the system drops the source from its list.
  source->sceneObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->oneShotCount(), 0u);
  EXPECT_TRUE(system->sources().empty());

  source->sceneObject().SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  // Activation starts the clip afresh. A mere resume would show the 2 frames played before.
  EXPECT_DOUBLE_EQ(source->time(), 0.0);
}

TEST_F(AudioSourceTest, NewSourceWithPlayOnAwakeStartsWhenAdded) {
  auto* object = engine.scenes().activeScene().CreateObject("Later");
  // With the object inactive, the clip and the flag can be set before the source is first enabled.
  // On an active object it would be enabled with neither in place.
  object->SetActive(false);
  auto* source = object->AddComponent<AudioSource>();
  source->clip = Keep(FramesLongClip("main", 10));
  source->playWhenEnabled = true;
  EXPECT_FALSE(source->isPlaying());
  object->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, StartsThatCannotPlayWarnAndChangeNothing) {
  AudioSource* source = NewSource("Quiet");
  AudioClip* clip = Keep(FramesLongClip("main", 10));
  // Capturing begins after the setup, so the count of 4 covers just the starts below: Play and
  // PlayOneShot without a clip, then both on a disabled source.
  ScopedLogCapture log;

  source->Play();  // no clip
  source->PlayOneShot(nullptr);
  source->clip = clip;
  source->SetEnabled(false);
  source->Play();
  source->PlayOneShot(clip);

  EXPECT_EQ(log.Count(LogLevel::Warning), 4);
  EXPECT_NE(log.Text().find("Quiet"), std::string::npos) << log.Text();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->oneShotCount(), 0u);
  EXPECT_TRUE(system->startRecord().empty());
}

TEST_F(AudioSourceTest, ClipDestroyedWhilePlayingEndsThePlayback) {
  AudioSource* source = NewSource();
  source->clip = Keep(FramesLongClip("gone", 10));
  source->Play();
  source->PlayOneShot(source->clip.Get());
  // Keep stored the clip under "test/" plus its name and gave it to the engine's assets, so
  // unloading that path destroys it while the main playback and a one-shot still use it. The next
  // step has to end both.
  engine.assets().Unload("test/gone");
  engine.Step();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->oneShotCount(), 0u);
}

TEST_F(AudioSourceTest, StartRecordListsEveryStartInOrder) {
  AudioSource* music = NewSource("Music");
  AudioSource* ui = NewSource("Ui");
  music->clip = Keep(FramesLongClip("bgm", 100));
  music->volume = 0.5f;
  ui->volume = 0.8f;
  AudioClip* click = Keep(FramesLongClip("sfx_button", 2));

  music->Play();
  engine.Step();
  ui->PlayOneShot(click, 0.5f);
  ui->PlayOneShot(click);

  const auto& record = system->startRecord();
  ASSERT_EQ(record.size(), 3u);
  EXPECT_EQ(record[0].source, "Music");
  EXPECT_EQ(record[0].clip, "bgm");
  EXPECT_FALSE(record[0].oneShot);
  EXPECT_FLOAT_EQ(record[0].volume, 0.5f);
  EXPECT_EQ(record[0].frame, 0);
  EXPECT_EQ(record[1].source, "Ui");
  EXPECT_EQ(record[1].clip, "sfx_button");
  EXPECT_TRUE(record[1].oneShot);
  // A one-shot is recorded at the source's volume times its own: 0.8 * 0.5 = 0.4. Without a second
  // argument the factor is 1, hence 0.8 in the last entry. The frame is the number of steps
  // completed before the start.
  EXPECT_FLOAT_EQ(record[1].volume, 0.4f);
  EXPECT_EQ(record[1].frame, 1);
  EXPECT_FLOAT_EQ(record[2].volume, 0.8f);

  system->ClearStartRecord();
  EXPECT_TRUE(system->startRecord().empty());
}

TEST_F(AudioSourceTest, StartRecordKeepsOnlyTheLatestStarts) {
  AudioSource* ui = NewSource("Ui");
  AudioClip* click = Keep(FramesLongClip("sfx_button", 2));
  const std::size_t plays = AudioSystem::kStartRecordLimit + 10;
  for (std::size_t i = 0; i < plays; ++i) {
    // The volume doubles as a serial number, i / plays. With 10 starts over the limit, numbers 0
    // to 9 must have been dropped, so the oldest entry left is number 10 and the newest is plays -
    // 1.
    ui->PlayOneShot(click, static_cast<float>(i) / static_cast<float>(plays));
  }
  const auto& record = system->startRecord();
  ASSERT_EQ(record.size(), AudioSystem::kStartRecordLimit);
  EXPECT_FLOAT_EQ(record.front().volume, 10.f / static_cast<float>(plays));
  EXPECT_FLOAT_EQ(record.back().volume, static_cast<float>(plays - 1) / static_cast<float>(plays));
}

// The program's runs, headless or not, keep no record: it would grow with every sound.
TEST(AudioSystemInstall, KeepsNoStartRecordUnlessAskedTo) {
  RegisterAudioTypes();
  Engine engine;
  auto clip = FramesLongClip("click", 2);
  AudioSystem& system = InstallAudio(engine, AudioOptions{.headless = true});
  auto* source = engine.scenes().activeScene().CreateObject("Ui")->AddComponent<AudioSource>();
  source->PlayOneShot(clip.get());
  source->clip = clip.get();
  source->Play();
  // An empty record means something only if both sounds really started, so that is asserted first.
  ASSERT_EQ(source->oneShotCount(), 1u);
  ASSERT_TRUE(source->isPlaying());
  EXPECT_TRUE(system.startRecord().empty());
}

TEST(AudioSystemInstall, TakesSourcesThatWereEnabledBeforeIt) {
  RegisterAudioTypes();
  Engine engine;
  auto clip = FramesLongClip("early", 10);
  auto* source = engine.scenes().activeScene().CreateObject("Early")->AddComponent<AudioSource>();
  source->clip = clip.get();
  source->playWhenEnabled = true;
  source->SetEnabled(false);
  source->SetEnabled(true);
  // The source already plays with no audio system present. InstallAudio has to pick it up, or the
  // step below would leave its time at 0.
  ASSERT_TRUE(source->isPlaying());

  AudioSystem& system = InstallAudio(engine, AudioOptions{.headless = true});
  EXPECT_STREQ(system.backendName(), "silent");
  engine.Step();
  EXPECT_NEAR(source->time(), kFrame, 1e-12);
}

}  // namespace
}  // namespace engine::test
