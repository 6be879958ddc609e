/*
 * Reads a sound file whole and passes it to the given decoder.
 */
#include "engine/audio/sound_file.h"

#include <vector>

#include "engine/core/read_file.h"
#include "engine/data/data_error.h"

namespace engine {

std::unique_ptr<AudioClip> LoadSoundFile(const std::filesystem::path& file, SoundDecoder decode) {
  const FileBytes read = ReadRegularFile(file, kMaxSoundFileBytes);
  if (!read) throw DataError(read.error);
  const std::vector<std::uint8_t> bytes(read.bytes.begin(), read.bytes.end());
  try {
    return decode(bytes, file.stem().string());
  } catch (const DataError& error) {
    // Adds the path to a decoder's DataError; exceptions of other types pass through unchanged.
    throw DataError(file.string() + ": " + error.what());
  }
}

}  // namespace engine
