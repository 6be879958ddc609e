/*
 * Checks the easing curves as plain functions of progress, with no tween running. A parameter
 * table compares sampled values with results worked out from the formulas, and separate tests walk
 * the enum's name table for the two endpoints and look eases up by name.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include <cmath>

#include "engine/data/enum_names.h"

namespace engine {
namespace {

struct EaseCase {
  Ease ease;
  float progress;
  float expected;
};
// GoogleTest finds this overload by argument type and uses it to show a failing parameter; without
// it the raw bytes would be printed.
void PrintTo(const EaseCase& c, std::ostream* os) {
  *os << EnumName(c.ease) << " at " << c.progress;
}

class EaseValueTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValueTest, MatchesTheStandardEquation) {
  const EaseCase& c = GetParam();
  EXPECT_NEAR(Evaluate(c.ease, c.progress), c.expected, 1e-5f)
      << EnumName(c.ease) << " at " << c.progress;
}

INSTANTIATE_TEST_SUITE_P(
    Curves, EaseValueTest,
    ::testing::Values(
        EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
        EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
        EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
        EaseCase{Ease::OutCubic, 0.5f, 0.875f},
        EaseCase{Ease::InSine, 0.5f, 1.f - std::cos(0.25f * 3.14159265f)},
        EaseCase{Ease::OutExpo, 0.5f, 1.f - std::pow(2.f, -5.f)},
        // Back eases overshoot by 1.70158: below 0 going in, above 1 coming out.
        EaseCase{Ease::InBack, 0.5f, -0.0876975f}, EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
        EaseCase{Ease::OutBounce, 0.5f, 0.765625f}, EaseCase{Ease::InBounce, 0.5f, 0.234375f},
        // Outside [0, 1] progress is clamped.
        EaseCase{Ease::OutQuad, -1.f, 0.f}, EaseCase{Ease::OutBack, 2.f, 1.f}),
    [](const ::testing::TestParamInfo<EaseCase>& curve) {
      // The index keeps test names unique, since InOutQuad, OutQuad and OutBack each appear twice
      // in the table.
      return std::string(EnumName(curve.param.ease)) + "_" + std::to_string(curve.index);
    });

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
  for (const auto& [ease, name] : EnumNames<Ease>::Get()) {
    // Compared exactly, unlike the curve values, so an end that is merely close fails.
    EXPECT_EQ(Evaluate(ease, 0.f), 0.f) << name;
    EXPECT_EQ(Evaluate(ease, 1.f), 1.f) << name;
  }
}

TEST(EaseTest, NamesReadBackAndUnknownNamesLeaveTheEase) {
  Ease ease = Ease::Linear;
  EXPECT_TRUE(EaseFromName("InOutBack", ease));
  EXPECT_EQ(ease, Ease::InOutBack);
  // The lookup is case-sensitive. The variable still holds InOutBack, so a failed lookup that
  // reset it would show up below.
  EXPECT_FALSE(EaseFromName("inoutback", ease));
  EXPECT_EQ(ease, Ease::InOutBack);
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace engine
