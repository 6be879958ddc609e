#include "engine/render/png_file.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "engine/render/texture.h"

namespace engine {
namespace {

bool Encode(const Texture& picture, std::string& png, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = picture.format == TextureFormat::RGB24 ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
  const auto stride = static_cast<png_int_32>(picture.width * picture.BytesPerPixel());
  // The first call answers the size, the second writes into a buffer of that size.
  png_alloc_size_t size = 0;
  bool encoded = png_image_write_to_memory(&image, nullptr, &size, 0, picture.pixels.data(), stride,
                                           nullptr) != 0;
  if (encoded) {
    png.resize(size);
    encoded = png_image_write_to_memory(&image, png.data(), &size, 0, picture.pixels.data(), stride,
                                        nullptr) != 0;
    png.resize(size);
  }
  if (!encoded) error = std::string("cannot encode a PNG: ") + image.message;
  png_image_free(&image);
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
