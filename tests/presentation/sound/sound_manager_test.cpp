/*
 * Drives a SoundManager by its calls and by frame steps, then reads back which clips were started,
 * the state of the audio sources and the capacity counts. The five aliases name one shared
 * fixture, so each group of tests gets a suite name without a class of its own. Requests made
 * between two Step() calls belong to the same frame, and the capacity tests reckon with a clip ten
 * frames long. Effects, music and loop sounds use separate sources; one switch mutes the music,
 * the other mutes effects and loops together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/presentation/sound/sound_fixture.h"

namespace {

using OncePerFrame = SoundTest;
using CapacityGroups = SoundTest;
using Music = SoundTest;
using LoopSounds = SoundTest;
using Switches = SoundTest;

// Copies the loop sources' pointers in list order. The result is a snapshot that owns nothing: a
// source created later is not in it.
std::vector<engine::AudioSource*> LoopSources(const SoundManager& manager) {
  std::vector<engine::AudioSource*> sources;
  for (const auto& source : manager.AS_Loop)
    sources.push_back(source.Get());
  return sources;
}

// Plays cup_shuffle from its late hook, in its first frame only.
class LatePlayer : public engine::Behaviour {
  ENGINE_TYPE(LatePlayer)

 protected:
  void OnLateFrame() override {
    // Without this guard the clip would play in every later frame too, and the count of 2 in the
    // test below would no longer mean one late play plus one direct play.
    if (played_) return;
    played_ = true;
    SoundManager::Instance()->PlaySFX(E_SFX::cup_shuffle);
  }

 private:
  bool played_ = false;
};

}  // namespace

ENGINE_DEFINE_TYPE(LatePlayer, Behaviour) {}

// ---- once per frame ------------------------------------------------------------------------

TEST_F(OncePerFrame, SameKeyThreeTimesInOneFramePlaysOnce) {
  for (int i = 0; i < 3; ++i)
    manager->PlaySFX(E_SFX::cup_shuffle);
  Step();
  EXPECT_EQ(EffectPlays("cup_shuffle"), 1);
  EXPECT_EQ(manager->AS_SFX->oneShotCount(), 1u);
}

TEST_F(OncePerFrame, TwoKeysOnOneClipPlayOnceButOtherClipsStillPlay) {
  // Both popup keys lead to one clip, so the rule has to compare clips: comparing keys would let
  // popup_close start the same clip a second time.
  manager->PlaySFX(E_SFX::popup_open);
  manager->PlaySFX(E_SFX::popup_close);
  manager->PlaySFX(E_SFX::cup_shuffle);
  Step();
  EXPECT_EQ(EffectPlays("popup_open"), 1);
  EXPECT_EQ(EffectPlays("cup_shuffle"), 1);
}

TEST_F(OncePerFrame, ConsecutiveFramesPlayAgainAndOverlapOnTheSharedSource) {
  manager->PlaySFX(E_SFX::cup_shuffle);
  Step();
  manager->PlaySFX(E_SFX::cup_shuffle);
  Step();
  // The second play starts one frame after the first, while that is still sounding, so the shared
  // source holds two one-shots and neither cuts off the other.
  EXPECT_EQ(EffectPlays("cup_shuffle"), 2);
  EXPECT_EQ(manager->AS_SFX->oneShotCount(), 2u);
  EXPECT_TRUE(manager->currentFramePlayedSound.empty());
}

// The list is emptied after every late hook, whichever order the hooks run in: a play from a
// late hook that runs after the manager's must not block its clip in the next frame.
TEST_F(OncePerFrame, APlayFromALateHookDoesNotBlockTheNextFrame) {
  engine::TypeRegistry::Get().Add<LatePlayer>();
  AddTo<LatePlayer>("late player");  // its late hook runs after the manager's
  // This frame gives one play, made after the manager's own late hook has run. The direct play in
  // the next frame makes two; if the clip were still listed from this frame, the count would stay
  // at 1.
  Step();
  manager->PlaySFX(E_SFX::cup_shuffle);
  Step();
  EXPECT_EQ(EffectPlays("cup_shuffle"), 2);
}

TEST_F(OncePerFrame, KeysWithoutAClipAndNoneClipsAreSilent) {
  manager->PlaySFX(E_SFX::score_acquired);
  manager->PlaySFX(E_SFX::Null);
  manager->PlaySFX(static_cast<engine::AudioClip*>(nullptr));
  Step();
  EXPECT_TRUE(audio->startRecord().empty());
  EXPECT_TRUE(manager->currentFramePlayedSound.empty());
}

// ---- capacity groups -----------------------------------------------------------------------

TEST_F(CapacityGroups, CapacityTwoRefusesTheThirdPlayUntilAClipLengthHasPassed) {
  manager->CreateSFXCapacityGroup("cups", 2, {E_SFX::cup_shuffle});
  // One request per frame keeps the once-per-frame rule out of the way, so only the capacity can
  // refuse. The first two frames book both slots and the third request finds the count at 2.
  for (int frame = 0; frame < 3; ++frame) {
    manager->PlaySFX(E_SFX::cup_shuffle);
    Step();
  }
  EXPECT_EQ(EffectPlays("cup_shuffle"), 2);
  EXPECT_EQ(manager->sfxGroupCapacityCurrentCount["cups"], 2);

  Step(5);  // 8 frames since the first play: both slots still booked
  manager->PlaySFX(E_SFX::cup_shuffle);
  Step();
  EXPECT_EQ(EffectPlays("cup_shuffle"), 2);

  // The refused play's step made it 9 frames, so these two make 11 and the first slot is free.
  // Refused plays must not book: with their bookings added, the count would still be above 2 here.
  Step(2);  // past one clip length (10 frames) since the first play
  manager->PlaySFX(E_SFX::cup_shuffle);
  Step();
  EXPECT_EQ(EffectPlays("cup_shuffle"), 3);
}

TEST_F(CapacityGroups, ReleaseWaitsInGameTime) {
  manager->CreateSFXCapacityGroup("cups", 1, {E_SFX::cup_shuffle});
  manager->PlaySFX(E_SFX::cup_shuffle);
  // With the time scale at 0, thirty frames, three clip lengths, release nothing. Back at 1,
  // twelve frames cover the ten-frame length with two to spare.
  engine().time().timeScale = 0.f;
  Step(30);
  EXPECT_EQ(manager->sfxGroupCapacityCurrentCount["cups"], 1);
  engine().time().timeScale = 1.f;
  Step(12);
  EXPECT_EQ(manager->sfxGroupCapacityCurrentCount["cups"], 0);
}

TEST_F(CapacityGroups, CapacityZeroRefusesEveryListedKeyOnly) {
  manager->CreateSFXCapacityGroup("silent", 0, {E_SFX::cup_shuffle, E_SFX::popup_open});
  manager->PlaySFX(E_SFX::cup_shuffle);
  manager->PlaySFX(E_SFX::popup_open);
  manager->PlaySFX(E_SFX::cup_putontable);
  Step();
  EXPECT_EQ(EffectPlays("cup_shuffle"), 0);
  EXPECT_EQ(EffectPlays("popup_open"), 0);
  EXPECT_EQ(EffectPlays("cup_putontable"), 1);
}

// The capacity decision runs before the once-per-frame rule, so the refused duplicate still
// books a slot.
TEST_F(CapacityGroups, DuplicateInOneFrameBooksBothSlots) {
  manager->CreateSFXCapacityGroup("cups", 2, {E_SFX::cup_shuffle});
  manager->PlaySFX(E_SFX::cup_shuffle);
  manager->PlaySFX(E_SFX::cup_shuffle);
  Step();
  EXPECT_EQ(EffectPlays("cup_shuffle"), 1);
  EXPECT_EQ(manager->sfxGroupCapacityCurrentCount["cups"], 2);
  // Both slots are taken although one play was heard, so this request is refused. Had the
  // duplicate not booked, the total would become 2.
  manager->PlaySFX(E_SFX::cup_shuffle);
  Step();
  EXPECT_EQ(EffectPlays("cup_shuffle"), 1);
}

TEST_F(CapacityGroups, OnlyTheFirstCreatedGroupOfAKeyDecides) {
  // "b" sorts before "z": creation order, not name order, must decide.
  manager->CreateSFXCapacityGroup("z full", 0, {E_SFX::cup_shuffle});
  // cup_shuffle is in both groups, but this one is no fallback for the full one. Its count of 1
  // comes from popup_open alone.
  manager->CreateSFXCapacityGroup("b roomy", 5, {E_SFX::cup_shuffle, E_SFX::popup_open});
  manager->PlaySFX(E_SFX::cup_shuffle);
  manager->PlaySFX(E_SFX::popup_open);
  Step();
  EXPECT_EQ(EffectPlays("cup_shuffle"), 0);
  EXPECT_EQ(EffectPlays("popup_open"), 1);
  EXPECT_EQ(manager->sfxGroupCapacityCurrentCount["b roomy"], 1);
}

TEST_F(CapacityGroups, RecreatingKeepsTheKeyListResetsTheCountAndPendingReleasesStopAtZero) {
  manager->CreateSFXCapacityGroup("cups", 2, {E_SFX::cup_shuffle});
  manager->PlaySFX(E_SFX::cup_shuffle);
  Step();
  manager->PlaySFX(E_SFX::cup_shuffle);
  Step();
  ASSERT_EQ(manager->sfxGroupCapacityCurrentCount["cups"], 2);

  // Reusing a name changes the capacity and sets the count to 0, but the new key list is ignored.
  // The two earlier plays' releases keep running against a count that no longer includes them.
  manager->CreateSFXCapacityGroup("cups", 1, {E_SFX::popup_open});
  EXPECT_EQ(manager->sfxGroupCapacityList["cups"], std::vector<E_SFX>{E_SFX::cup_shuffle});
  EXPECT_EQ(manager->sfxGroupCapacityValue["cups"], 1);
  EXPECT_EQ(manager->sfxGroupCapacityCurrentCount["cups"], 0);

  manager->PlaySFX(E_SFX::popup_open);   // not in the kept list: never limited
  manager->PlaySFX(E_SFX::cup_shuffle);  // books the one slot
  // The count is 1 when the wait begins and three releases fall due. Without a floor at zero it
  // would end at -2 and let too many plays through afterwards.
  Step(20);                              // all three pending releases run out
  EXPECT_EQ(manager->sfxGroupCapacityCurrentCount["cups"], 0);
  EXPECT_EQ(EffectPlays("cup_shuffle"), 3);
  EXPECT_EQ(EffectPlays("popup_open"), 1);
}

TEST_F(CapacityGroups, AKeyWithoutAClipBooksNothing) {
  manager->CreateSFXCapacityGroup("score", 1, {E_SFX::score_acquired});
  // No Step() follows, so the 0 cannot come from a slot that was booked and already released.
  manager->PlaySFX(E_SFX::score_acquired);
  EXPECT_EQ(manager->sfxGroupCapacityCurrentCount["score"], 0);
}

// ---- music ---------------------------------------------------------------------------------

TEST_F(Music, ThePlayingClipIsNotRestarted) {
  manager->PlayBGM(E_BGM::bgm);
  Step(30);
  const double position = manager->AS_BGM->time();
  manager->PlayBGM(music);
  manager->PlayBGM(E_BGM::bgm);
  EXPECT_EQ(Starts("bgm"), 1);
  EXPECT_DOUBLE_EQ(manager->AS_BGM->time(), position);
  EXPECT_TRUE(manager->AS_BGM->loop);
}

TEST_F(Music, ADifferentClipSwitchesAtOnce) {
  manager->PlayBGM(music);
  Step(10);
  manager->PlayBGM(otherMusic);
  EXPECT_EQ(manager->AS_BGM->clip.Get(), otherMusic);
  EXPECT_TRUE(manager->AS_BGM->isPlaying());
  EXPECT_EQ(Starts("other_bgm"), 1);
}

TEST_F(Music, AfterPauseTheSameClipStartsAgain) {
  manager->PlayBGM(music);
  Step(10);
  manager->PauseBGM();
  EXPECT_FALSE(manager->AS_BGM->isPlaying());
  // The clip is still the current one, but it is not playing, so the call starts it anew and
  // records a second start. ResumeBGM is the way to carry on from the paused position.
  manager->PlayBGM(music);
  EXPECT_TRUE(manager->AS_BGM->isPlaying());
  EXPECT_EQ(Starts("bgm"), 2);
}

TEST_F(Music, ResumeContinuesAndRemoveClearsTheClip) {
  manager->PlayBGM(music);
  Step(10);
  manager->PauseBGM();
  manager->ResumeBGM();
  EXPECT_TRUE(manager->AS_BGM->isPlaying());
  EXPECT_GT(manager->AS_BGM->time(), 0.0);
  manager->RemoveBGM();
  EXPECT_FALSE(manager->AS_BGM->isPlaying());
  EXPECT_FALSE(manager->AS_BGM->clip);
}

TEST_F(Music, NoneAndUnknownKeysLeaveTheMusicAlone) {
  manager->PlayBGM(music);
  manager->PlayBGM(E_BGM::Null);
  manager->PlayBGM(static_cast<engine::AudioClip*>(nullptr));
  EXPECT_EQ(manager->AS_BGM->clip.Get(), music);
  EXPECT_EQ(Starts("bgm"), 1);
}

// ---- switches ------------------------------------------------------------------------------

TEST_F(Switches, MusicOffMutesWithoutStopping) {
  manager->PlayBGM(music);
  Step(10);
  manager->SetBGMOn(false);
  EXPECT_TRUE(manager->AS_BGM->mute);
  Step(10);
  EXPECT_TRUE(manager->AS_BGM->isPlaying());
  // Read while still muted, so the equality below shows that switching on again neither seeks nor
  // restarts.
  const double position = manager->AS_BGM->time();
  manager->SetBGMOn(true);
  EXPECT_FALSE(manager->AS_BGM->mute);
  EXPECT_DOUBLE_EQ(manager->AS_BGM->time(), position);
  EXPECT_EQ(Starts("bgm"), 1);
}

TEST_F(Switches, EffectsOffMutesTheEffectSourceAndEveryLoopSourceOldAndNew) {
  manager->PlayLoopSound(E_SFX::cup_shuffle, 1.f);
  manager->SetSFXOn(false);
  EXPECT_FALSE(manager->isSFXOn);
  EXPECT_TRUE(manager->AS_SFX->mute);
  for (auto* source : LoopSources(*manager))
    EXPECT_TRUE(source->mute);
  EXPECT_TRUE(manager->AS_Loop[0]->isPlaying());

  // Created while effects are off: a new source must take over the switch, or a loop started now
  // would be heard.
  engine::AudioSource* created = manager->CreateLoopAudioSource();
  EXPECT_TRUE(created->mute);

  manager->SetSFXOn(true);
  EXPECT_FALSE(manager->AS_SFX->mute);
  for (auto* source : LoopSources(*manager))
    EXPECT_FALSE(source->mute);
}

// ---- loop sounds ---------------------------------------------------------------------------

TEST_F(LoopSounds, TheFirstFrameMakesTwoFreeLoopingChildren) {
  ASSERT_EQ(manager->AS_Loop.size(), 2u);
  for (auto* source : LoopSources(*manager)) {
    EXPECT_EQ(source->sceneObject().name, "AudioSourceLoop");
    EXPECT_EQ(source->sceneObject().parent(), &manager->sceneObject());
    EXPECT_EQ(source->sceneObject().transform().localPosition(), glm::vec3(0.f));
    EXPECT_TRUE(source->loop);
    EXPECT_FALSE(source->playWhenEnabled);
    EXPECT_FALSE(source->clip);
  }
}

TEST_F(LoopSounds, AThirdSoundMakesASourceAndAStoppedSourceIsReusedFirst) {
  manager->PlayLoopSound(E_SFX::cup_shuffle, 0.5f);
  manager->PlayLoopSound(E_SFX::cup_putontable, 1.f);
  manager->PlayLoopSound(E_SFX::popup_open, 1.f);
  const auto sources = LoopSources(*manager);
  ASSERT_EQ(sources.size(), 3u);
  EXPECT_EQ(sources[2]->clip.Get(), popup);
  EXPECT_FLOAT_EQ(sources[0]->volume, 0.5f);

  manager->StopLoopSound(E_SFX::cup_shuffle);
  EXPECT_FALSE(sources[0]->isPlaying());
  EXPECT_FALSE(sources[0]->clip);
  // popup_open already loops on source 2, yet the call takes source 0, the first free one, so the
  // list stays at 3.
  manager->PlayLoopSound(E_SFX::popup_open, 1.f);
  EXPECT_EQ(manager->AS_Loop.size(), 3u);
  EXPECT_EQ(sources[0]->clip.Get(), popup);
  EXPECT_TRUE(sources[0]->isPlaying());
}

TEST_F(LoopSounds, StoppingAClipOnTwoSourcesStopsOnlyTheFirst) {
  manager->PlayLoopSound(shuffle, 1.f);
  manager->PlayLoopSound(shuffle, 1.f);
  // The search ends at the first source holding the clip, so two loops of one clip need two stops.
  manager->StopLoopSound(shuffle);
  const auto sources = LoopSources(*manager);
  EXPECT_FALSE(sources[0]->clip);
  EXPECT_EQ(sources[1]->clip.Get(), shuffle);
  EXPECT_TRUE(sources[1]->isPlaying());
}

TEST_F(LoopSounds, ALoopSoundKeepsPlayingPastItsClipLength) {
  manager->PlayLoopSound(shuffle, 1.f);
  Step(35);
  EXPECT_TRUE(manager->AS_Loop[0]->isPlaying());
}

TEST_F(LoopSounds, MissingClipsDoNothing) {
  manager->PlayLoopSound(E_SFX::score_acquired, 1.f);
  manager->PlayLoopSound(static_cast<engine::AudioClip*>(nullptr), 1.f);
  manager->StopLoopSound(putOnTable);  // held by no source
  for (auto* source : LoopSources(*manager))
    EXPECT_FALSE(source->clip);
  EXPECT_TRUE(audio->startRecord().empty());
}
