#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <thread>

#include "engine/audio/sdl_audio_backend.h"
#include "engine/core/log.h"
#include "tests/engine/audio/audio_test_support.h"

namespace engine::test {
namespace {

// Sets an environment variable for its lifetime.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

struct SourceState {
  bool playing;
  bool paused;
  double time;
  std::size_t oneShots;
  friend bool operator==(const SourceState&, const SourceState&) = default;
};

// The same script of plays, pauses, loops and one-shots over 240 frames; answers every source's
// state after every frame.
std::vector<std::vector<SourceState>> RunScript(bool headless, std::string& backendName) {
  // SDL's dummy driver: a device that opens anywhere and plays nowhere.
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  RegisterAudioTypes();
  Engine engine;
  AudioSystem& system = InstallAudio(engine, AudioOptions{.headless = headless});
  backendName = system.backendName();
  auto music = std::make_unique<AudioClip>("music", 22050, 1, std::vector<float>(22050, 0.1f));
  auto blip = std::make_unique<AudioClip>("blip", 44100, 2, std::vector<float>(2 * 3000, 0.2f));
  auto knock = std::make_unique<AudioClip>("knock", 8000, 1, std::vector<float>(777, 0.3f));

  Scene& scene = engine.scenes().activeScene();
  auto* bgm = scene.CreateObject("Bgm")->AddComponent<AudioSource>();
  auto* ui = scene.CreateObject("Ui")->AddComponent<AudioSource>();
  bgm->clip = music.get();
  bgm->loop = true;
  ui->clip = knock.get();

  std::vector<std::vector<SourceState>> states;
  for (int frame = 0; frame < 240; ++frame) {
    if (frame == 0) bgm->Play();
    if (frame % 17 == 3) ui->PlayOneShot(blip.get(), 0.5f);
    if (frame % 29 == 5) ui->Play();
    if (frame == 50) bgm->Pause();
    if (frame == 70) bgm->Resume();
    if (frame == 90) bgm->mute = true;
    if (frame == 150) ui->Stop();
    if (frame == 200) bgm->loop = false;
    engine.Step();
    std::vector<SourceState> now;
    for (const AudioSource* s : {bgm, ui}) {
      now.push_back({s->isPlaying(), s->isPaused(), s->time(), s->oneShotCount()});
    }
    states.push_back(std::move(now));
  }
  return states;
}

TEST(AudioBackends, SilentAndDeviceRunsGiveTheSameSourceStateEveryFrame) {
  std::string silentName;
  std::string deviceName;
  const auto silent = RunScript(true, silentName);
  const auto device = RunScript(false, deviceName);
  EXPECT_EQ(silentName, "silent");
  ASSERT_EQ(deviceName, "sdl") << "the SDL dummy driver should open a device";
  ASSERT_EQ(silent.size(), device.size());
  for (std::size_t frame = 0; frame < silent.size(); ++frame) {
    ASSERT_EQ(silent[frame], device[frame]) << "frame " << frame;
  }
}

TEST(AudioBackends, NoDeviceFallsBackToSilentWithOneWarning) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
  RegisterAudioTypes();
  Engine engine;
  ScopedLogCapture log;
  AudioSystem& system = InstallAudio(engine);
  EXPECT_STREQ(system.backendName(), "silent");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.Text();
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Text();
  EXPECT_NE(log.Text().find("silently"), std::string::npos) << log.Text();
}

// The backend opens once: on another thread from StartOpening on, or, never started, on the
// thread that first needs it; a warning that comes with it is logged once, when it is taken.
TEST(AudioBackends, OpensOnceWhereAndWhenAsked) {
  for (const bool startFirst : {false, true}) {
    SCOPED_TRACE(startFirst ? "started first" : "never started");
    RegisterAudioTypes();
    Engine engine;
    ScopedLogCapture log;
    std::atomic<int> opened = 0;
    std::thread::id openedOn;
    AudioSystem system(engine, [&] {
      ++opened;
      openedOn = std::this_thread::get_id();
      return AudioSystem::OpenedBackend{std::make_unique<SilentAudioBackend>(), "no device"};
    });
    if (startFirst) {
      system.StartOpening();
      system.StartOpening();
    }
    EXPECT_EQ(log.Text(), "") << "nothing is logged before the backend is needed";
    EXPECT_STREQ(system.backendName(), "silent");
    EXPECT_STREQ(system.backendName(), "silent");
    system.StartOpening();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(openedOn == std::this_thread::get_id(), !startFirst);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.Text();
  }
}

TEST(AudioBackends, OpenLaterOpensTheDeviceWhenFirstNeeded) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  RegisterAudioTypes();
  Engine engine;
  AudioSystem& system = InstallAudio(engine, AudioOptions{.openLater = true});
  EXPECT_STREQ(system.backendName(), "sdl");
}

TEST(AudioBackends, HeadlessOpensNoDevice) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
  RegisterAudioTypes();
  Engine engine;
  ScopedLogCapture log;
  EXPECT_STREQ(InstallAudio(engine, AudioOptions{.headless = true}).backendName(), "silent");
  EXPECT_EQ(log.Text(), "") << "headless is silent by choice, not by failure";
}

TEST(AudioBackends, DeviceQueueStartsAtTheLeadAndNeverGrowsPastItsCap) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  RegisterAudioTypes();
  Engine engine;
  AudioSystem& system = InstallAudio(engine);
  auto* backend = dynamic_cast<SdlAudioBackend*>(&system.backend());
  ASSERT_NE(backend, nullptr);
  auto tone = std::make_unique<AudioClip>("tone", 22050, 1, std::vector<float>(2205, 0.1f));
  auto* source = engine.scenes().activeScene().CreateObject("Tone")->AddComponent<AudioSource>();
  source->clip = tone.get();
  source->loop = true;
  source->Play();

  engine.Step();
  // The device may already have taken a block, never more than the whole lead.
  EXPECT_LE(backend->queuedFrames(), kMixRate * 80 / 1000);
  // Frames run far faster than real time here, so only the cap keeps the queue from growing.
  for (int frame = 0; frame < 600; ++frame) {
    engine.Step();
    ASSERT_LE(backend->queuedFrames(), kMixRate * 120 / 1000) << "frame " << frame;
  }
}

}  // namespace
}  // namespace engine::test
