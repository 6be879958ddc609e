/*
 * Maps the generator's 32-bit draws to ranges, fractions and yes-or-no answers.
 */
#include "engine/core/random.h"

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection sampling keeps every value equally likely.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  // For a span of 10, 2^32 % 10 is 6, so limit is 4294967290 and the six draws from there up are
  // drawn again.
  std::uint64_t draw = 0;
  do {
    draw = generator_();
  } while (draw >= limit);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
  return static_cast<float>(static_cast<double>(static_cast<std::uint32_t>(generator_())) /
                            4294967295.0);
}

bool Random::Chance(double probability) {
  // The top 24 bits give at most 16777215 / 16777216, which is below 1, so a probability of 1
  // passes every time.
  return static_cast<double>(generator_() >> 8) / 16777216.0 < probability;
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
