#include "engine/storage/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/data_folder_sync.h"

namespace engine {
namespace {

std::optional<std::size_t>& CrashAfterBytes() {
  static std::optional<std::size_t> bytes;
  return bytes;
}

bool Fail(std::string_view action, const std::filesystem::path& file, int error) {
  LogError("WriteFileAtomically: cannot " + std::string(action) + " '" + file.string() +
           "': " + std::generic_category().message(error));
  return false;
}

// One fixed name per target, so a leftover from a crash is reused rather than piling up.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& target) {
  std::filesystem::path temporary = target;
  temporary += ".tmp";
  return temporary;
}

// Makes the rename itself durable.
bool SyncFolderOf(const std::filesystem::path& target) {
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
  const std::filesystem::path temporary = TemporaryPathFor(target);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return Fail("create", temporary, errno);
  std::FILE* out = ::fdopen(fd, "wb");
  if (out == nullptr) {
    const int error = errno;
    ::close(fd);
    std::remove(temporary.c_str());
    return Fail("open", temporary, error);
  }

  if (CrashAfterBytes()) {
    std::fwrite(bytes.data(), 1, std::min(*CrashAfterBytes(), bytes.size()), out);
    std::fclose(out);
    return false;
  }

  const bool written =
      (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size()) &&
      std::fflush(out) == 0 && ::fsync(::fileno(out)) == 0;
  const int writeError = errno;
  const bool closed = std::fclose(out) == 0;
  if (!written || !closed) {
    const int error = written ? errno : writeError;
    std::remove(temporary.c_str());
    return Fail("write", temporary, error);
  }

  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    std::remove(temporary.c_str());
    return Fail("replace", target, error);
  }
  // The new content is in place either way; only its survival of a power loss is in doubt.
  if (!SyncFolderOf(target)) {
    LogWarning("WriteFileAtomically: cannot sync the folder of '" + target.string() + "'");
  }
  SyncDataFolder();
  return true;
}

ScopedWriteCrashForTesting::ScopedWriteCrashForTesting(std::size_t bytes) {
  CrashAfterBytes() = bytes;
}

ScopedWriteCrashForTesting::~ScopedWriteCrashForTesting() {
  CrashAfterBytes().reset();
}

}  // namespace engine
