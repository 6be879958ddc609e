/*
 * A colour of four float channels, opaque white by default, with conversion from bytes, exact
 * comparison and blending.
 */
#pragma once

#include <cstdint>

namespace engine {

// Linear 0..1 channels, straight (not premultiplied) alpha.
struct Color {
  float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

  static constexpr Color FromBytes(std::uint8_t r8, std::uint8_t g8, std::uint8_t b8,
                                   std::uint8_t a8 = 255) {
    return {r8 / 255.f, g8 / 255.f, b8 / 255.f, a8 / 255.f};
  }
  friend bool operator==(const Color&, const Color&) = default;
};

// `t` is not clamped: between 0.2 and 0.6, 0.5 gives 0.4 and 2 gives 1.
inline Color Lerp(const Color& from, const Color& to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

}  // namespace engine
