#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"

namespace engine {

class AudioClip;
class AudioSource;

// One clip started on a source: by Play (oneShot false) or PlayOneShot.
struct AudioStart {
  int frame = 0;       // Time::frameCount() when it was started
  std::string source;  // the source's object path
  std::string clip;    // the clip's name
  bool oneShot = false;
  float volume = 1.f;  // the source's volume, times the one-shot's scale
};

// Moves every enabled audio source on at the end of each frame (FrameStage::EndOfFrame) by the
// frame's unscaled time, counted in whole frames at kMixRate from the moment the system was
// added, and hands the backend the sound of those frames first. Pausing the game through
// Time::timeScale does not pause sound. The backend only listens: silent and device runs give
// the same source state frame for frame.
class AudioSystem final : public EngineSystem {
 public:
  // Takes the sources that are already enabled in `engine`.
  AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend);
  // The same, with a backend that `open` opens: on another thread from StartOpening on, or on
  // the calling thread when the backend is needed before. The first call that needs it waits
  // for it. A warning that comes with it is logged then; none at all means silence.
  struct OpenedBackend {
    std::unique_ptr<AudioBackend> backend;
    std::string warning;
  };
  AudioSystem(Engine& engine, std::function<OpenedBackend()> open);
  ~AudioSystem() override;

  // The running engine's audio system; none when there is no engine or no audio.
  static AudioSystem* Find();

  void OnStage(FrameStage stage) override;

  const char* backendName() const { return backend().name(); }
  AudioBackend& backend() const;
  // Starts opening the backend on another thread (in the browser, which has no threads: when it
  // is first needed); nothing once it has started or when there is nothing to open.
  void StartOpening();
  float masterVolume = 1.f;  // scales everything mixed; 0 silences without stopping anything

  // Sources register while enabled; AudioSource does this itself.
  void Register(AudioSource* source);
  void Unregister(AudioSource* source);
  const std::vector<AudioSource*>& sources() const { return sources_; }

  // For tests: with `recording`, the latest kStartRecordLimit clips started since the system was
  // added (or the record was cleared), oldest first; older ones drop out. Without it (the
  // program's runs) nothing is kept and the record stays empty.
  static constexpr std::size_t kStartRecordLimit = 1024;
  const std::deque<AudioStart>& startRecord() const { return startRecord_; }
  void ClearStartRecord() { startRecord_.clear(); }
  void RecordStart(const AudioSource& source, const AudioClip& clip, bool oneShot, float volume);
  bool recording = false;

 private:
  Engine& engine_;
  mutable std::function<OpenedBackend()> open_;  // set until the opening starts
  mutable std::future<OpenedBackend> opening_;   // valid until the backend is taken from it
  mutable std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> sources_;
  std::deque<AudioStart> startRecord_;
  double startTime_;
  std::int64_t framesDone_ = 0;
};

struct AudioOptions {
  bool headless = false;      // true: the silent backend, no device is opened
  bool recordStarts = false;  // tests: keep the start record (AudioSystem::recording)
  // Not headless: the device starts opening only at AudioSystem::StartOpening (or when first
  // needed), so that the caller can start another SDL subsystem first.
  bool openLater = false;
};

// Registers the ".wav" and ".ogg" loaders with the engine's assets and adds the audio system with
// the SDL backend, or the silent one when headless or when no device opens (logged once as a
// warning). The device is opened on another thread while start-up goes on, at once unless
// `openLater`. SDL starts one subsystem at a time, so no other SDL subsystem may start between
// the opening's start and the end of the first call to backend().
AudioSystem& InstallAudio(Engine& engine, const AudioOptions& options = {});

}  // namespace engine
