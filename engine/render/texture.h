#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/type_info.h"

namespace engine {

// An image in memory: RGBA, 8 bits a channel, rows from the top. Backends upload it when
// `revision` changes, so code that writes pixels bumps it.
class Texture : public Object {
  ENGINE_TYPE(Texture)

 public:
  Texture() = default;
  Texture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h) * 4, 0) {}

  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  std::uint64_t revision = 0;
};

}  // namespace engine
