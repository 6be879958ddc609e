#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <SDL.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/ogg_file.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(std::move(backend)), startTime_(engine.time().unscaledTime()) {
  for (const ListedBehaviour& listed : engine.behaviours()) {
    Behaviour* behaviour = listed.behaviour;
    if (!behaviour || !behaviour->isLive()) continue;
    if (auto* source = dynamic_cast<AudioSource*>(behaviour)) Register(source);
  }
}

AudioSystem::AudioSystem(Engine& engine, std::function<OpenedBackend()> open)
    : AudioSystem(engine, std::unique_ptr<AudioBackend>()) {
  open_ = std::move(open);
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::StartOpening() {
  if (!open_) return;
    // The browser build has no threads: there the device opens when the backend is first asked for.
#ifdef __EMSCRIPTEN__
  constexpr std::launch kOpening = std::launch::deferred;
#else
  constexpr std::launch kOpening = std::launch::async;
#endif
  opening_ = std::async(kOpening, std::exchange(open_, nullptr));
}

AudioBackend& AudioSystem::backend() const {
  // Once there is a backend, nothing is left to open: the first call that needs one sets it.
  if (backend_) return *backend_;
  if (open_ || opening_.valid()) {
    // Not started yet: the opening runs on this thread.
    OpenedBackend opened = open_ ? std::exchange(open_, nullptr)() : opening_.get();
    if (!opened.warning.empty()) LogWarning(opened.warning);
    backend_ = std::move(opened.backend);
  }
  if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
  return *backend_;
}

AudioSystem* AudioSystem::Find() {
  Engine* engine = Engine::Current();
  return engine ? engine->GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::Register(AudioSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) {
    sources_.push_back(source);
  }
}

void AudioSystem::Unregister(AudioSource* source) {
  std::erase(sources_, source);
}

void AudioSystem::RecordStart(const AudioSource& source, const AudioClip& clip, bool oneShot,
                              float volume) {
  if (!recording) return;
  if (startRecord_.size() >= kStartRecordLimit) startRecord_.pop_front();
  startRecord_.push_back(AudioStart{engine_.time().frameCount(), source.sceneObject().Path(),
                                    clip.name, oneShot, volume});
}

void AudioSystem::OnStage(FrameStage stage) {
  if (stage != FrameStage::EndOfFrame) return;
  // Whole mix frames since the start, from the double-precision clock, so rounding never
  // accumulates from one frame to the next.
  const auto target = static_cast<std::int64_t>(
      std::llround((engine_.time().unscaledTime() - startTime_) * kMixRate));
  const std::int64_t frames = target - framesDone_;
  if (frames <= 0) return;
  framesDone_ = target;
  backend().Render(sources_, frames, masterVolume);
  // Most sources sit silent most frames; moving them on would change nothing.
  for (AudioSource* source : sources_) {
    if (source->sounding()) source->AdvancePlayback(frames);
  }
}

AudioSystem& InstallAudio(Engine& engine, const AudioOptions& options) {
  RegisterWavLoader(engine.assets());
  RegisterOggLoader(engine.assets());
  std::unique_ptr<AudioSystem> added;
  if (options.headless) {
    added = std::make_unique<AudioSystem>(engine, std::make_unique<SilentAudioBackend>());
  } else {
    // Opening the device takes a few milliseconds that start-up spends on other work.
    added = std::make_unique<AudioSystem>(engine, [] {
      std::string error;
      AudioSystem::OpenedBackend opened{SdlAudioBackend::Open(error), {}};
      if (!opened.backend) {
        opened.warning = "audio: " + error + "; playing silently";
      }
      // SDL keeps an error buffer for each thread that calls it and frees it only for threads
      // of its own; the opening thread ends here. (When the opening runs on the thread that
      // needs it, SDL makes the buffer again when it next needs one.)
      SDL_TLSCleanup();
      return opened;
    });
  }
  AudioSystem& system = engine.AddSystem(std::move(added), FrameStage::EndOfFrame);
  system.recording = options.recordStarts;
  if (!options.openLater) system.StartOpening();
  return system;
}

}  // namespace engine
