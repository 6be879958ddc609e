/*
 * Gives fuzz targets a scratch file on disk and a way to silence the log. The process id in the
 * folder name keeps fuzzers running side by side from overwriting each other's input.
 */
#include "fuzz/fuzz_input_file.h"

#include <unistd.h>

#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace fuzz {

FuzzInputFile::FuzzInputFile(const char* name)
    : folder_(std::filesystem::temp_directory_path() /
              ("shellgame-fuzz-" + std::to_string(::getpid()))),
      file_(folder_ / name) {
  std::filesystem::create_directories(folder_);
}

FuzzInputFile::~FuzzInputFile() {
  // The overload taking an error code reports failure without throwing, which a destructor must
  // not do.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

const std::filesystem::path& FuzzInputFile::Write(const std::uint8_t* data, std::size_t size) {
  std::ofstream out(file_, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // The stream is closed on return, so the bytes are flushed before the caller opens the path.
  return file_;
}

QuietLog::QuietLog() {
  engine::SetLogSink([](engine::LogLevel, std::string_view) {});
}

QuietLog::~QuietLog() {
  engine::SetLogSink(nullptr);
}

}  // namespace fuzz
