#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// Adds points to a score, stopping at the largest int instead of wrapping: doubling cards are
// always on offer, so a long game reaches the limit, and a wrapped score would lose the best.
constexpr int AddPoints(int score, int gained) {
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  constexpr std::int64_t kMin = std::numeric_limits<int>::min();
  return static_cast<int>(std::clamp(std::int64_t{score} + gained, kMin, kMax));
}
