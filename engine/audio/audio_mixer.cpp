/*
 * Mixes into a zeroed buffer: each audible source gets its gain, its main voice and one-shots are
 * added on top, and only the finished sum is clamped. A voice's position is an integer in units of
 * 1/kMixRate of a clip frame, so stepping by the clip's sample rate resamples without accumulating
 * rounding errors.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_voice.h"

namespace engine {

void AudioMixer::Mix(std::span<AudioSource* const> sources, std::int64_t frames, float masterVolume,
                     std::vector<float>& out) const {
  out.assign(static_cast<std::size_t>(frames) * 2, 0.f);
  for (const AudioSource* source : sources) {
    if (source->mute) continue;
    // Only the source's volume is capped at 1: volume 1.5 under a master volume of 2 gives a gain
    // of 2.
    const float gain = std::clamp(source->volume, 0.f, 1.f) * std::max(masterVolume, 0.f);
    if (gain <= 0.f) continue;
    if (source->isPlaying()) AddVoice(source->mainVoice(), source->loop, gain, out);
    for (const AudioVoice& voice : source->oneShots()) {
      AddVoice(voice, false, gain * std::max(voice.gain, 0.f), out);
    }
  }
  for (float& sample : out)
    sample = std::clamp(sample, -1.f, 1.f);
}

void AudioMixer::AddVoice(const AudioVoice& voice, bool loop, float gain, std::span<float> out) {
  const AudioClip* clip = voice.clip.Get();
  // An empty clip must leave here, since end would be 0 and the modulo below would divide by it.
  if (!clip || clip->frameCount() == 0) return;
  const std::span<const float> samples = clip->samples();
  const auto channels = static_cast<std::size_t>(clip->channels());
  const std::size_t right = channels > 1 ? 1 : 0;
  const auto frameCount = static_cast<std::int64_t>(clip->frameCount());
  const std::int64_t end = frameCount * kMixRate;
  // A clip at half of kMixRate needs two output frames to cross one of its own; the second has t =
  // 0.5, midway between neighbours.
  const std::int64_t step = clip->sampleRate();
  std::int64_t cursor = voice.cursor;
  const std::size_t outFrames = out.size() / 2;
  for (std::size_t i = 0; i < outFrames; ++i) {
    if (cursor >= end) {
      if (!loop) break;
      // Keeps the overshoot past the end instead of restarting at 0, so repeated loops stay in
      // time.
      cursor %= end;
    }
    const std::int64_t index = cursor / kMixRate;
    const float t = static_cast<float>(cursor % kMixRate) / static_cast<float>(kMixRate);
    // The frame after the last is the first when looping, silence otherwise, so a loop joins
    // without a step and a clip's end fades into nothing.
    const std::int64_t nextIndex = index + 1 < frameCount ? index + 1 : (loop ? 0 : -1);
    const std::size_t at = static_cast<std::size_t>(index) * channels;
    const float left0 = samples[at];
    const float right0 = samples[at + right];
    float left1 = 0.f;
    float right1 = 0.f;
    if (nextIndex >= 0) {
      const std::size_t next = static_cast<std::size_t>(nextIndex) * channels;
      left1 = samples[next];
      right1 = samples[next + right];
    }
    out[2 * i] += gain * (left0 + (left1 - left0) * t);
    out[2 * i + 1] += gain * (right0 + (right1 - right0) * t);
    cursor += step;
  }
}

}  // namespace engine
