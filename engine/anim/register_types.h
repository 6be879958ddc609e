#pragma once

namespace engine {

// Registers the animation types data files name (Animator, AnimationClip). Call once at start;
// calling again is harmless.
void RegisterAnimTypes();

}  // namespace engine
