/*
 * Adds the audio types to the one registry that TypeRegistry::Get returns.
 */
#include "engine/audio/register_types.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"

namespace engine {

void RegisterAudioTypes() {
  TypeRegistry::Get().Add<AudioClip>();
  TypeRegistry::Get().Add<AudioSource>();
}

}  // namespace engine
