#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/register_types.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/data/asset_database.h"
#include "tests/support/temp_folder.h"

namespace engine::test {

// A clip of `frames` frames at `rate`, every sample `value`. At 600 Hz one 1/60 s game frame
// is exactly 10 clip frames, so lengths in game frames are exact.
inline std::unique_ptr<AudioClip> ConstantClip(std::string name, std::size_t frames, int rate = 600,
                                               float value = 0.5f, int channels = 1) {
  return std::make_unique<AudioClip>(std::move(name), rate, channels,
                                     std::vector<float>(frames * channels, value));
}

// A clip lasting exactly `gameFrames` frames of 1/60 s.
inline std::unique_ptr<AudioClip> FramesLongClip(std::string name, int gameFrames) {
  return ConstantClip(std::move(name), static_cast<std::size_t>(gameFrames) * 10);
}

// An engine at 1/60 s frames with the silent audio system installed.
class AudioTest : public ::testing::Test {
 protected:
  AudioTest() {
    RegisterAudioTypes();
    system = &InstallAudio(engine, AudioOptions{.headless = true, .recordStarts = true});
  }

  AudioSource* NewSource(const std::string& name = "Speaker") {
    return engine.scenes().activeScene().CreateObject(name)->AddComponent<AudioSource>();
  }

  // Keeps a clip alive for the test, owned by the engine's assets.
  AudioClip* Keep(std::unique_ptr<AudioClip> clip) {
    const std::string path = "test/" + clip->name;
    return static_cast<AudioClip*>(engine.assets().Add(path, std::move(clip)));
  }

  Engine engine;
  AudioSystem* system = nullptr;
};

// An engine whose assets are read from a temporary folder with an empty sounds/ in it, audio
// installed headless; Write puts files there.
class SoundAssetTest : public ::testing::Test {
 protected:
  SoundAssetTest() : engine(Options(folder.Path())) {
    RegisterAudioTypes();
    InstallAudio(engine, AudioOptions{.headless = true});
    std::filesystem::create_directories(folder.Path() / "sounds");
  }
  static EngineOptions Options(const std::filesystem::path& root) {
    EngineOptions options;
    options.assetRoot = root;
    return options;
  }
  void Write(const std::string& relative, const std::string& bytes) {
    testing_support::WriteBytes(folder.Path() / relative, bytes);
  }

  testing_support::TempFolder folder;
  Engine engine;
};

}  // namespace engine::test
