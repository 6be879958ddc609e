#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace fuzz {

// One file per fuzzing process under the temporary folder, rewritten with each input, for the
// loaders that read from a path. Removed when the process exits normally.
class FuzzInputFile {
 public:
  explicit FuzzInputFile(const char* name);
  ~FuzzInputFile();
  FuzzInputFile(const FuzzInputFile&) = delete;
  FuzzInputFile& operator=(const FuzzInputFile&) = delete;

  // Replaces the file's content with `size` bytes at `data`; answers its path.
  const std::filesystem::path& Write(const std::uint8_t* data, std::size_t size);
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::filesystem::path file_;
};

// Keeps the engine's log lines off the fuzzer's output while it lives.
class QuietLog {
 public:
  QuietLog();
  ~QuietLog();
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;
};

}  // namespace fuzz
