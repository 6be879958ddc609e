/*
 * Times three parts of the audio code: mixing a frame of sound, advancing the sources without
 * mixing, and decoding a WAV held in memory. The first two share the Playing fixture, built before
 * the timed loop so that its setup is not measured, and run with several numbers of sources to
 * show how the cost grows.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/register_types.h"
#include "engine/audio/wav_file.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {

// Counted in sample frames, one sample for each channel, not in bytes or single samples.
constexpr std::int64_t kFrameAt60 = kMixRate / 60;

// `count` looping sources playing 22050 Hz mono clips (the game's format), one-shots included.
struct Playing {
  explicit Playing(int count) {
    RegisterAudioTypes();
    system = &InstallAudio(engine, AudioOptions{.headless = true});
    // One second of a constant tone. The sources loop it, as the timed loop runs far longer than
    // the clip.
    clip = std::make_unique<AudioClip>("tone", 22050, 1, std::vector<float>(22050, 0.1f));
    for (int i = 0; i < count; ++i) {
      auto* source =
          engine.scenes().activeScene().CreateObject("Source")->AddComponent<AudioSource>();
      source->clip = clip.get();
      source->loop = true;
      source->Play();
      // Every fourth source from the first also gets a one-shot: 1 of 1, 2 of 8, 8 of 32.
      if (i % 4 == 0) source->PlayOneShot(clip.get());
      sources.push_back(source);
    }
  }
  Engine engine;
  AudioSystem* system = nullptr;
  std::unique_ptr<AudioClip> clip;
  std::vector<AudioSource*> sources;
};

// The device backend's work each frame: one 1/60 s chunk of stereo at the mix rate.
void BM_MixOneFrame(benchmark::State& state) {
  Playing playing(static_cast<int>(state.range(0)));
  AudioMixer mixer;
  // Kept outside the loop so that its storage can be reused from one pass to the next.
  std::vector<float> out;
  for (auto _ : state) {
    mixer.Mix(playing.sources, kFrameAt60, 1.f, out);
    benchmark::DoNotOptimize(out.data());
  }
  // Items are sample frames times sources, so the rates for 1, 8 and 32 sources compare directly.
  state.SetItemsProcessed(state.iterations() * kFrameAt60 * state.range(0));
}
BENCHMARK(BM_MixOneFrame)->Arg(1)->Arg(8)->Arg(32);

// What every backend does besides mixing: advancing the sources by one frame.
void BM_AdvanceOneFrame(benchmark::State& state) {
  Playing playing(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (AudioSource* source : playing.sources)
      source->AdvancePlayback(kFrameAt60);
  }
}
BENCHMARK(BM_AdvanceOneFrame)->Arg(8)->Arg(32);

// Loading the 30 s music track from memory.
void BM_DecodeThirtySecondWav(benchmark::State& state) {
  const std::uint32_t frames = 22050 * 30;
  std::vector<std::uint8_t> wav = {'R', 'I', 'F', 'F', 0,    0,    0,   0,   'W',  'A',
                                   'V', 'E', 'f', 'm', 't',  ' ',  16,  0,   0,    0,
                                   1,   0,   1,   0,   0x22, 0x56, 0,   0,   0x44, 0xAC,
                                   0,   0,   2,   0,   16,   0,    'd', 'a', 't',  'a'};
  // The data's length in bytes, low byte first: 661,500 frames of 2 bytes are 1,323,000.
  for (int i = 0; i < 4; ++i)
    wav.push_back(static_cast<std::uint8_t>((frames * 2) >> (8 * i)));
  // Each sample is two bytes, low byte first. The 0x7F mask clears the sign bit, so the samples
  // climb from 0 to 32767 and start over.
  for (std::uint32_t i = 0; i < frames; ++i) {
    wav.push_back(static_cast<std::uint8_t>(i & 0xFF));
    wav.push_back(static_cast<std::uint8_t>((i >> 8) & 0x7F));
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(DecodeWav(wav, "bgm"));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(wav.size()));
}
BENCHMARK(BM_DecodeThirtySecondWav)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
