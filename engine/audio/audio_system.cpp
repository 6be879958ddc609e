#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/ogg_file.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(std::move(backend)), startTime_(engine.time().unscaledTime()) {
  for (Behaviour* behaviour : engine.behaviours()) {
    if (!behaviour || !behaviour->isLive()) continue;
    if (auto* source = dynamic_cast<AudioSource*>(behaviour)) Register(source);
  }
}

AudioSystem::~AudioSystem() = default;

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
  backend_->Render(sources_, frames, masterVolume);
  for (AudioSource* source : sources_)
    source->AdvancePlayback(frames);
}

AudioSystem& InstallAudio(Engine& engine, const AudioOptions& options) {
  RegisterWavLoader(engine.assets());
  RegisterOggLoader(engine.assets());
  std::unique_ptr<AudioBackend> backend;
  if (!options.headless) {
    std::string error;
    backend = SdlAudioBackend::Open(error);
    if (!backend) LogWarning("audio: " + error + "; playing silently");
  }
  if (!backend) backend = std::make_unique<SilentAudioBackend>();
  AudioSystem& system = engine.AddSystem(std::make_unique<AudioSystem>(engine, std::move(backend)),
                                         FrameStage::EndOfFrame);
  system.recording = options.recordStarts;
  return system;
}

}  // namespace engine
