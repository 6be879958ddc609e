#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one random source of a run; seeding it makes a whole game reproducible. The mapping
// from the generator's bits to ranges is our own, so a seed means the same on every platform.
class Random {
 public:
  explicit Random(std::uint32_t seed = 0) : generator_(seed) {}
  void Seed(std::uint32_t seed) { generator_.seed(seed); }

  // Whole number in [minInclusive, maxExclusive); answers minInclusive for an empty range.
  int Range(int minInclusive, int maxExclusive);
  // Number in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // Number in [0, 1].
  float Value();
  // True with `probability`, drawn at 24 bits: never at 0 or below, always at 1 or above.
  bool Chance(double probability);

 private:
  std::mt19937 generator_;
};

}  // namespace engine
