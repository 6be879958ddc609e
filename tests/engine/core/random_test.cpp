/*
 * Checks that equal seeds give equal draws, that whole ranges leave out their upper end, and that
 * chances of 0 and 1 are certain.
 */
#include "engine/core/random.h"

#include <array>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Random, SameSeedGivesTheSameDrawsOnEveryKind) {
  Random first(42), second(42);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(first.Range(0, 7), second.Range(0, 7));
    EXPECT_EQ(first.Chance(0.5), second.Chance(0.5));
    EXPECT_EQ(first.Value(), second.Value());
  }
}

TEST(Random, WholeRangesStayInBoundsAndReachEveryValue) {
  Random random(7);
  std::array<int, 5> seen{};
  for (int i = 0; i < 1000; ++i) {
    const int value = random.Range(-2, 3);
    ASSERT_GE(value, -2);
    ASSERT_LT(value, 3);
    // Shifts the values -2 to 2 onto the indexes 0 to 4.
    ++seen[static_cast<std::size_t>(value + 2)];
  }
  // 1000 draws over five values average 200 each.
  for (int count : seen)
    EXPECT_GT(count, 150);
  // An empty or reversed range returns its first argument.
  EXPECT_EQ(random.Range(4, 4), 4);
  EXPECT_EQ(random.Range(4, 1), 4);
}

TEST(Random, ChanceHoldsItsProbabilityAndItsEnds) {
  Random random(3);
  int hits = 0;
  for (int i = 0; i < 10000; ++i) {
    EXPECT_FALSE(random.Chance(0.0));
    EXPECT_TRUE(random.Chance(1.0));
    hits += random.Chance(0.25) ? 1 : 0;
  }
  EXPECT_NEAR(hits, 2500, 150);
}

}  // namespace
}  // namespace engine
