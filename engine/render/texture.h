#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/type_info.h"

namespace engine {

// How a texture's pixels are laid out: RGBA, or RGB without alpha (always opaque).
enum class TextureFormat { RGBA32, RGB24 };

// An image in memory: 8 bits a channel, rows from the top, in `format`. Backends upload it when
// `revision` changes, so code that writes pixels bumps it.
class Texture : public Object {
  ENGINE_TYPE(Texture)

 public:
  Texture() = default;
  Texture(int w, int h, TextureFormat f = TextureFormat::RGBA32)
      : width(w),
        height(h),
        format(f),
        pixels(static_cast<std::size_t>(w * h) * BytesPerPixel(f), 0) {}

  static int BytesPerPixel(TextureFormat f) { return f == TextureFormat::RGB24 ? 3 : 4; }
  int BytesPerPixel() const { return BytesPerPixel(format); }

  int width = 0;
  int height = 0;
  TextureFormat format = TextureFormat::RGBA32;
  std::vector<std::uint8_t> pixels;
  std::uint64_t revision = 0;
};

}  // namespace engine
