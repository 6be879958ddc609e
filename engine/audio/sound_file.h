#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

// Turns a whole sound file held in memory into a clip named `name`; raises DataError naming what
// is wrong with a bad one.
using SoundDecoder = std::unique_ptr<AudioClip> (*)(std::span<const std::uint8_t> bytes,
                                                    std::string name);

// The largest sound file read: ten minutes of 48 kHz 16-bit stereo, far above any clip here.
inline constexpr std::size_t kMaxSoundFileBytes = 128u << 20;

// Reads `file`, a regular file of at most kMaxSoundFileBytes, and decodes it with `decode`; the
// clip is named after the file's stem. DataError messages start with the file's path.
std::unique_ptr<AudioClip> LoadSoundFile(const std::filesystem::path& file, SoundDecoder decode);

}  // namespace engine
