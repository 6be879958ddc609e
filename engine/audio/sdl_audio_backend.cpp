#include "engine/audio/sdl_audio_backend.h"

#include <SDL.h>

#include "engine/audio/audio_voice.h"

namespace engine {
namespace {

constexpr int kChannels = 2;
constexpr std::int64_t kBytesPerFrame = kChannels * sizeof(float);
// The device pulls 512 frames (about 12 ms) at a time; 80 ms ahead covers that, a late frame
// or two at 60 fps, and stays short enough that sounds follow taps closely.
constexpr Uint16 kDeviceFrames = 512;
constexpr QueueLead kLead{kMixRate * 80 / 1000, kMixRate * 120 / 1000};

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("SDL audio could not start: ") + SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kMixRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = kChannels;
  wanted.samples = kDeviceFrames;
  wanted.callback = nullptr;  // queued from the main thread instead
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts our format to the device's.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) {
    error = std::string("no audio device could be opened: ") + SDL_GetError();
    // The subsystem stays up: quitting it waits about 100 ms for SDL's device-watching thread,
    // and a run without sound should cost no time. The process's exit lets it go.
    return nullptr;
  }
  auto backend = std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(device));
  backend->lead_ = kLead;
  SDL_PauseAudioDevice(device, 0);
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::int64_t SdlAudioBackend::queuedFrames() const {
  return static_cast<std::int64_t>(SDL_GetQueuedAudioSize(device_)) / kBytesPerFrame;
}

void SdlAudioBackend::Render(std::span<AudioSource* const> sources, std::int64_t frames,
                             float masterVolume) {
  mixer_.Mix(sources, frames, masterVolume, mix_);
  const QueuePlan plan = PlanQueue(queuedFrames(), frames, lead_);
  if (plan.silenceFirst > 0) {
    silence_.assign(static_cast<std::size_t>(plan.silenceFirst) * kChannels, 0.f);
    SDL_QueueAudio(device_, silence_.data(),
                   static_cast<Uint32>(plan.silenceFirst * kBytesPerFrame));
  }
  if (plan.chunkFrames > 0) {
    SDL_QueueAudio(device_, mix_.data(), static_cast<Uint32>(plan.chunkFrames * kBytesPerFrame));
  }
}

}  // namespace engine
