#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/queue_lead.h"

namespace engine {

// Plays through the default SDL audio device (stereo float at kMixRate; SDL converts to what
// the device takes). Everything happens on the calling (main) thread: each frame's mix is
// queued with SDL_QueueAudio, keeping the queue near an 80 ms lead. No callback is installed.
class SdlAudioBackend final : public AudioBackend {
 public:
  // Opens the device; none, with the reason in `error`, when there is no device to open.
  static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  const char* name() const override { return "sdl"; }
  void Render(std::span<AudioSource* const> sources, std::int64_t frames,
              float masterVolume) override;

  // Frames waiting in the device queue.
  std::int64_t queuedFrames() const;

 private:
  explicit SdlAudioBackend(std::uint32_t device) : device_(device) {}

  std::uint32_t device_;
  QueueLead lead_;
  AudioMixer mixer_;
  std::vector<float> mix_;
  std::vector<float> silence_;
};

}  // namespace engine
