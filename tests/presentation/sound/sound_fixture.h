#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/register_types.h"
#include "engine/data/asset_database.h"
#include "framework/register_types.h"
#include "framework/registry/registries.h"
#include "presentation/register_types.h"
#include "presentation/sound/sound_manager.h"
#include "tests/engine/audio/audio_test_support.h"
#include "tests/support/engine_fixture.h"

// A running sound manager with a music and an effect source, over the silent audio backend, and
// registries whose clips have exact lengths in 1/60 s frames: cup_shuffle 10 frames,
// cup_putontable 20, popup_open 6, and popup_close sharing popup_open's clip.
class SoundTest : public testing_support::EngineTest {
 protected:
  SoundTest() {
    engine::RegisterAudioTypes();
    RegisterFrameworkTypes();
    RegisterPresentationTypes();
    audio = &engine::InstallAudio(engine(),
                                  engine::AudioOptions{.headless = true, .recordStarts = true});

    shuffle = Clip("cup_shuffle", 10);
    putOnTable = Clip("cup_putontable", 20);
    popup = Clip("popup_open", 6);
    music = Clip("bgm", 120);
    otherMusic = Clip("other_bgm", 120);
    auto sfx = std::make_unique<SFXList>();
    sfx->dicSFXList = {{E_SFX::cup_shuffle, shuffle},
                       {E_SFX::cup_putontable, putOnTable},
                       {E_SFX::popup_open, popup},
                       {E_SFX::popup_close, popup}};
    engine().assets().Add("data/SFXList", std::move(sfx));
    auto bgm = std::make_unique<BGMList>();
    bgm->dicBGMList = {{E_BGM::bgm, music}};
    engine().assets().Add("data/BGMList", std::move(bgm));

    engine::SceneObject* holder = scene().CreateObject("SoundManager");
    manager = holder->AddComponent<SoundManager>();
    manager->AS_BGM = Child(*holder, "BGM");
    manager->AS_SFX = Child(*holder, "SFX");
    Step();  // the manager's first frame
    audio->ClearStartRecord();
  }

  engine::AudioClip* Clip(const std::string& name, int frames) {
    return static_cast<engine::AudioClip*>(
        engine().assets().Add("test/" + name, engine::test::FramesLongClip(name, frames)));
  }

  static engine::AudioSource* Child(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject* child = parent.scene()->CreateObject(name);
    child->transform().SetParent(&parent.transform());
    return child->AddComponent<engine::AudioSource>();
  }

  // One-shots of `clip` started on the effect source since the record was cleared.
  int EffectPlays(const std::string& clip) const {
    int plays = 0;
    for (const auto& start : audio->startRecord()) {
      if (start.oneShot && start.clip == clip) ++plays;
    }
    return plays;
  }
  // Main-clip starts of `clip` on any source.
  int Starts(const std::string& clip) const {
    int starts = 0;
    for (const auto& start : audio->startRecord()) {
      if (!start.oneShot && start.clip == clip) ++starts;
    }
    return starts;
  }

  engine::AudioSystem* audio = nullptr;
  SoundManager* manager = nullptr;
  engine::AudioClip* shuffle = nullptr;
  engine::AudioClip* putOnTable = nullptr;
  engine::AudioClip* popup = nullptr;
  engine::AudioClip* music = nullptr;
  engine::AudioClip* otherMusic = nullptr;
};
