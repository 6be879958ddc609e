#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"

namespace engine {

// Frames a second at which every source is advanced and mixed, whatever the device does.
inline constexpr int kMixRate = 44100;

// One clip sounding on a source. The play position is kept exactly, as clip frames times
// kMixRate, so a clip that lasts a whole number of mix frames ends on that frame with no
// rounding drift, in every backend alike.
struct AudioVoice {
  Ref<AudioClip> clip;
  std::int64_t cursor = 0;  // clip frames × kMixRate
  float gain = 1.f;         // one-shot volume scale; 1 for a source's main clip

  double seconds() const;
  // Moves on by `mixFrames` frames at kMixRate. A looping voice wraps; otherwise the voice is
  // over once it reaches the clip's end (answers false). A voice whose clip is gone or empty is
  // over at once.
  bool Advance(std::int64_t mixFrames, bool loop);
};

}  // namespace engine
