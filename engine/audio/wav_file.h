#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

class AssetDatabase;

// Decodes a RIFF/WAVE file held in memory: PCM of 8, 16, 24 or 32 bits, or 32-bit float, any
// number of channels (extensible headers included). Samples become floats in -1..1. A file
// that is not such a WAV raises DataError naming what is wrong with it; nothing is read past
// the bytes given.
std::unique_ptr<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string name);

// Reads and decodes `file`, a regular file of at most kMaxSoundFileBytes; the clip is named after
// the file's stem. DataError messages start with the file's path.
std::unique_ptr<AudioClip> LoadWavFile(const std::filesystem::path& file);

// Lets `assets` load "<path>.wav" files as audio clips ("asset:sounds/popup_open").
void RegisterWavLoader(AssetDatabase& assets);

}  // namespace engine
