/*
 * Encodes a picture through libpng's simplified API by running the same write twice, first without
 * a buffer and then into the string sized from that answer.
 */
#include "engine/render/png_encoding.h"

#include <png.h>

#include "engine/render/texture.h"

namespace engine {

bool EncodePng(const Texture& picture, std::string& png, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = picture.format == TextureFormat::RGB24 ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
  // Bytes from one row to the next, positive because the top row comes first: 100 RGB24 pixels
  // give 300.
  const auto stride = static_cast<png_int_32>(picture.width * picture.BytesPerPixel());
  // The first call answers the size, the second writes into a buffer of that size.
  png_alloc_size_t size = 0;
  bool encoded = png_image_write_to_memory(&image, nullptr, &size, 0, picture.pixels.data(), stride,
                                           nullptr) != 0;
  if (encoded) {
    png.resize(size);
    encoded = png_image_write_to_memory(&image, png.data(), &size, 0, picture.pixels.data(), stride,
                                        nullptr) != 0;
    // The second call sets `size` to the bytes it wrote, so the string ends there.
    png.resize(size);
  }
  if (!encoded) error = std::string("cannot encode a PNG: ") + image.message;
  png_image_free(&image);
  return encoded;
}

}  // namespace engine
