#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// Why a read gave no bytes. Missing covers a path whose file or folder does not exist.
enum class ReadFailure { None, Missing, NotRegularFile, TooLarge, Unreadable };

struct FileBytes {
  std::string bytes;
  ReadFailure failure = ReadFailure::None;
  // One line naming the path and the cause ("...: is not a regular file"); empty on success.
  std::string error;

  explicit operator bool() const { return failure == ReadFailure::None; }
};

// The whole content of `path`, read only when it is a regular file (a symbolic link counts as
// what it points to) of at most `maxBytes` bytes. A FIFO, a device, a socket or a folder is
// refused without reading from it or waiting on it. Never throws; on failure `bytes` is empty.
FileBytes ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace engine
