/*
 * Encodes a picture by wrapping its pixels in an SDL surface and having SDL_image write the PNG to
 * a custom stream, whose write callback appends each piece to the caller's string.
 */
#include "engine/render/png_encoding.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/texture.h"

namespace engine {
namespace {

// A write-only SDL stream that appends to a string.
size_t AppendToString(SDL_RWops* stream, const void* data, size_t size, size_t count) {
  auto* bytes = static_cast<std::string*>(stream->hidden.unknown.data1);
  // SDL counts items, not bytes: 4 items of 2 bytes append 8 bytes and answer 4, meaning all were
  // taken.
  bytes->append(static_cast<const char*>(data), size * count);
  return count;
}

// Frees the stream alone; the string belongs to EncodePng's caller.
int CloseStringStream(SDL_RWops* stream) {
  SDL_FreeRW(stream);
  return 0;
}

}  // namespace

bool EncodePng(const Texture& picture, std::string& png, std::string& error) {
  // SDL only reads the pixels here; the surface borrows them without a copy.
  const bool rgb = picture.format == TextureFormat::RGB24;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(picture.pixels.data()), picture.width, picture.height,
      rgb ? 24 : 32, picture.width * picture.BytesPerPixel(),
      rgb ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32);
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
  // The 1 makes SDL_image close the stream, which runs CloseStringStream, so it must not be freed
  // again here.
  const bool encoded = IMG_SavePNG_RW(surface, stream, 1) == 0;
  if (!encoded) error = std::string("cannot encode a PNG: ") + IMG_GetError();
  SDL_FreeSurface(surface);
  return encoded;
}

}  // namespace engine
