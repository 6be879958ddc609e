#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

class AssetDatabase;

// Decodes an Ogg Vorbis file held in memory, any number of channels at any rate, into floats in
// -1..1. Bytes that are not a whole Ogg stream (not Ogg at all, a page cut short, no last page)
// or not Vorbis raise DataError naming the fault; nothing is read past the bytes given. The
// clip keeps a copy of the bytes and decodes its samples when they are first asked for; a fault
// found only then (a damaged packet) is logged and the clip is silence.
std::unique_ptr<AudioClip> DecodeOggVorbis(std::span<const std::uint8_t> bytes, std::string name);

// Reads and decodes `file`, a regular file of at most kMaxSoundFileBytes; the clip is named after
// the file's stem. DataError messages start with the file's path.
std::unique_ptr<AudioClip> LoadOggFile(const std::filesystem::path& file);

// Lets `assets` load "<path>.ogg" files as audio clips ("asset:sounds/bgm").
void RegisterOggLoader(AssetDatabase& assets);

}  // namespace engine
