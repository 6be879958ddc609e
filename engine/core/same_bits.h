#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {

// Whether two values of plain numbers (floats, vectors, quaternions) hold the very same bits: a
// negative zero differs from zero, and a NaN equals itself. Compared as 32-bit words rather than
// through memcmp, which the compiler calls for these sizes; the copies become plain loads.
template <class V>
bool SameBits(const V& a, const V& b) {
  static_assert(sizeof(V) % sizeof(std::uint32_t) == 0);
  constexpr std::size_t kWords = sizeof(V) / sizeof(std::uint32_t);
  std::uint32_t x[kWords];
  std::uint32_t y[kWords];
  std::memcpy(x, &a, sizeof x);
  std::memcpy(y, &b, sizeof y);
  bool same = true;
  for (std::size_t i = 0; i < kWords; ++i)
    same &= x[i] == y[i];
  return same;
}

}  // namespace engine
