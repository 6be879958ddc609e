#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

// A 0..1 colour channel as a byte, rounded half up; values outside 0..1 are clamped. Adding a
// half and truncating rounds as std::lround does here, without its call into the maths library.
inline std::uint8_t ChannelToByte(float channel) {
  return static_cast<std::uint8_t>(std::clamp(channel, 0.f, 1.f) * 255.f + 0.5f);
}

}  // namespace engine
