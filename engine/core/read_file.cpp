/*
 * Reads one regular file whole, up to a byte limit, and reports a failed open, check or read in
 * the result, with a reason and a text. Type and size are checked on the open descriptor, so they
 * hold for the very file that is read, even if the path is replaced meanwhile.
 */
#include "engine/core/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

FileBytes Failed(const std::filesystem::path& path, ReadFailure failure, const std::string& why) {
  FileBytes result;
  result.failure = failure;
  result.error = path.string() + ": " + why;
  return result;
}

FileBytes FailedWithErrno(const std::filesystem::path& path, int error) {
  const ReadFailure failure =
      error == ENOENT || error == ENOTDIR ? ReadFailure::Missing : ReadFailure::Unreadable;
  return Failed(path, failure, std::string("cannot be read: ") + std::strerror(error));
}

// Closes on every return path; copying is barred so that no descriptor is closed twice.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

FileBytes ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
  // Non-blocking, so that opening a FIFO with no writer returns at once instead of waiting.
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) return FailedWithErrno(path, errno);
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return FailedWithErrno(path, errno);
  if (!S_ISREG(status.st_mode)) {
    return Failed(path, ReadFailure::NotRegularFile, "is not a regular file");
  }
  const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
  if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
    return Failed(path, ReadFailure::TooLarge, tooLarge);
  }
  // The size is checked again while reading: the file may grow after fstat.
  FileBytes result;
  // The spare byte lets the end show without growing: a 100-byte file gets 101, one read fills 100
  // and the next returns 0.
  result.bytes.resize(static_cast<std::size_t>(status.st_size) + 1);
  std::size_t used = 0;
  while (true) {
    if (used == result.bytes.size()) {
      if (used > maxBytes) return Failed(path, ReadFailure::TooLarge, tooLarge);
      // Capped at one byte past the limit, enough to prove the file too large. With a limit of
      // 10000, a full buffer of 101 grows to 4298.
      result.bytes.resize(std::min(maxBytes + 1, used * 2 + 4096));
    }
    const ssize_t got = ::read(file.get(), result.bytes.data() + used, result.bytes.size() - used);
    if (got < 0) {
      // A signal interrupted the call before any data came: try again.
      if (errno == EINTR) continue;
      return FailedWithErrno(path, errno);
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  if (used > maxBytes) return Failed(path, ReadFailure::TooLarge, tooLarge);
  result.bytes.resize(used);
  return result;
}

}  // namespace engine
