#include "engine/render/png_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "engine/render/texture.h"

namespace engine {
namespace {

// A write-only SDL stream that appends to a string.
size_t AppendToString(SDL_RWops* stream, const void* data, size_t size, size_t count) {
  auto* bytes = static_cast<std::string*>(stream->hidden.unknown.data1);
  bytes->append(static_cast<const char*>(data), size * count);
  return count;
}

int CloseStringStream(SDL_RWops* stream) {
  SDL_FreeRW(stream);
  return 0;
}

bool Encode(const Texture& picture, std::string& png, std::string& error) {
  // SDL only reads the pixels here; the surface borrows them without a copy.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(picture.pixels.data()), picture.width, picture.height, 32,
      picture.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) {
    SDL_FreeSurface(surface);
    error = SDL_GetError();
    return false;
  }
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->write = AppendToString;
  stream->close = CloseStringStream;
  stream->hidden.unknown.data1 = &png;
  const bool encoded = IMG_SavePNG_RW(surface, stream, 1) == 0;
  if (!encoded) error = IMG_GetError();
  SDL_FreeSurface(surface);
  return encoded;
}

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
  const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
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
  return Encode(picture, png, error) && WriteAll(path, png, error);
}

}  // namespace engine
