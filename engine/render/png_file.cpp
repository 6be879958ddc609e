/*
 * Encodes the picture into a string, then writes that to a descriptor until no bytes are left; a
 * failed encode stops before the path is opened, so an existing file there stays as it was.
 */
#include "engine/render/png_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "engine/render/png_encoding.h"

namespace engine {
namespace {

bool WriteAll(const std::string& path, std::string_view bytes, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  bool written = true;
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      error = put < 0 ? std::strerror(errno) : "no bytes taken";
      written = false;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  struct stat status {};
  // Asked while the descriptor is still open; it keeps a device such as /dev/full from being
  // unlinked after a failure.
  const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  // close can report a late write error; an earlier error keeps its own message.
  if (::close(fd) != 0 && written) {
    error = std::strerror(errno);
    written = false;
  }
  if (!written && regular) ::unlink(path.c_str());
  return written;
}

}  // namespace

bool WritePngFile(const Texture& picture, const std::string& path, std::string& error) {
  std::string png;
  return EncodePng(picture, png, error) && WriteAll(path, png, error);
}

}  // namespace engine
