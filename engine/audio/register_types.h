#pragma once

namespace engine {

// Makes AudioClip and AudioSource known to data files. Call once at start (tests: in the
// fixture); InstallAudio then lets each engine load ".wav" and ".ogg" clips.
void RegisterAudioTypes();

}  // namespace engine
