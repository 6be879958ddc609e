#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// A 0..1 colour channel as a byte, rounded; values outside 0..1 are clamped.
inline std::uint8_t ChannelToByte(float channel) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f));
}

}  // namespace engine
