/*
 * Turns a voice's scaled position into seconds and steps it through its clip.
 */
#include "engine/audio/audio_voice.h"

namespace engine {

double AudioVoice::seconds() const {
  const AudioClip* c = clip.Get();
  if (!c || c->sampleRate() == 0) return 0.0;
  return static_cast<double>(cursor) / kMixRate / c->sampleRate();
}

bool AudioVoice::Advance(std::int64_t mixFrames, bool loop) {
  const AudioClip* c = clip.Get();
  if (!c || c->frameCount() == 0) return false;
  // Example: a 22050 Hz clip of 22050 frames is reached exactly after 44100 mix frames.
  const std::int64_t end = static_cast<std::int64_t>(c->frameCount()) * kMixRate;
  cursor += mixFrames * c->sampleRate();
  if (cursor < end) return true;
  if (!loop) return false;
  cursor %= end;
  return true;
}

}  // namespace engine
