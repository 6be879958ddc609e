#include "engine/storage/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sodium.h>
#include <sys/file.h>
#include <sys/stat.h>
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

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr int kNameAttempts = 16;

std::optional<std::size_t>& CrashAfterBytes() {
  static std::optional<std::size_t> bytes;
  return bytes;
}

bool Fail(std::string_view action, const std::filesystem::path& file, int error) {
  LogError("WriteFileAtomically: cannot " + std::string(action) + " '" + file.string() +
           "': " + std::generic_category().message(error));
  return false;
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// "<target>.tmp-<16 random hex digits>": no other writer, and no one planting a file or a link
// in the folder beforehand, can know the name.
std::filesystem::path RandomTemporaryPathFor(const std::filesystem::path& target) {
  unsigned char bytes[8];
  randombytes_buf(bytes, sizeof bytes);
  char hex[2 * sizeof bytes + 1];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  std::filesystem::path temporary = target;
  temporary += std::string(kTemporaryMark) + hex;
  return temporary;
}

// A new file that did not exist before (never a link followed, never someone else's file),
// private to its owner, locked for as long as it is open so that RemoveLeftovers knows it is
// still being written.
int CreateTemporaryFile(const std::filesystem::path& target, std::filesystem::path& temporary) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    temporary = RandomTemporaryPathFor(target);
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::flock(fd, LOCK_EX | LOCK_NB);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

// Temporary files of `target` left by a writer that died before renaming: those no live writer
// holds locked. Links and anything but regular files are left alone.
void RemoveLeftovers(const std::filesystem::path& target) {
  const std::filesystem::path folder = FolderOf(target);
  const std::string prefix = target.filename().string() + std::string(kTemporaryMark);
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(prefix)) continue;
    const std::filesystem::path leftover = folder / name;
    const int fd = ::open(leftover.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::unlink(leftover.c_str());
    }
    ::close(fd);
  }
  ::closedir(listing);
}

// Makes the rename itself durable.
bool SyncFolderOf(const std::filesystem::path& target) {
  const int fd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
  static const bool randomReady = sodium_init() >= 0;
  if (!randomReady) return Fail("name a temporary file for", target, ENOSYS);
  RemoveLeftovers(target);
  std::filesystem::path temporary;
  const int fd = CreateTemporaryFile(target, temporary);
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
  // Renamed while still open, so the lock holds until the file has its final name.
  if (!written) {
    std::fclose(out);
    std::remove(temporary.c_str());
    return Fail("write", temporary, writeError);
  }
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    std::fclose(out);
    std::remove(temporary.c_str());
    return Fail("replace", target, error);
  }
  // Written and synced before the rename, so closing can lose nothing any more.
  std::fclose(out);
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
