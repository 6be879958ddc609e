#pragma once

#include <string>
#include <vector>

#include "tools/sound_generator/synth.h"

namespace sound_generator {

struct Sound {
  std::string name;  // file name without ".ogg"
  Buffer samples;    // mono at kSampleRate
};

// The game's short effects, each starting and ending in silence, peaks at -12 dBFS.
std::vector<Sound> MakeSoundEffects();

// About 30 s of calm music (12 bars at 96 beats a minute) whose end runs straight into its
// start: every note tail and echo that passes the end is wrapped to the beginning.
Sound MakeBackgroundMusic();

}  // namespace sound_generator
