/*
 * Checks the tweens that move, rotate, scale and shake transforms, along with value tweens and the
 * sampled curve for paths. Most tests start a tween, step the fixture's clock and compare the
 * target with a value worked out from start, end and ease. The path class is also tested alone,
 * without a clock: its samples against a reference formula, its spacing by arc length, and its
 * remembered piece against a fresh search. Tolerances are used where rounding is expected, while
 * exact comparisons mark results that must be reproduced or landed on precisely.
 */
#include "engine/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/color.h"
#include "engine/tween/sampled_path.h"
#include "engine/tween/tween_runner.h"
#include "engine/tween/value_tween.h"
#include "tests/engine/tween/tween_test_fixture.h"

namespace engine {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The product is the rotation that leads from a to b, so its angle measures their difference
// whatever the axis. Normalizing first keeps accumulated rounding from distorting the angle.
float DegreesBetween(glm::quat a, glm::quat b) {
  return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

// --- Values at given times, every kind, several eases ---

// The cup starts at local (1, 2, 3) under a parent at (10, 0, 0): world (11, 2, 3).
struct KindCase {
  // Also used as the test's name, so it must be unique in the table and hold only letters, digits
  // and underscores.
  std::string name;
  // Start and read are functions so that one test body can serve moves in world space, moves in
  // local space and scaling.
  std::function<Tween(Transform&)> start;
  std::function<glm::vec3(const Transform&)> read;
  double seconds;
  glm::vec3 expected;
};

// GoogleTest prints the parameter through this operator; the std::function members have no
// readable form of their own.
std::ostream& operator<<(std::ostream& out, const KindCase& c) {
  return out << c.name;
}

glm::vec3 World(const Transform& t) {
  return t.position();
}
glm::vec3 Local(const Transform& t) {
  return t.localPosition();
}
glm::vec3 Scale(const Transform& t) {
  return t.localScale();
}

// The parameter interface is mixed in on its own because TweenTest already brings the GoogleTest
// base class, and TestWithParam would add a second one.
class TweenKindTest : public test::TweenTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(TweenKindTest, ValueAtTime) {
  const KindCase& c = GetParam();
  SceneObject& parent = Make("Parent", {10.f, 0.f, 0.f});
  SceneObject& cup = Make("Cup");
  cup.transform().SetParent(&parent.transform(), false);
  // Set after parenting, so the values are relative to the parent. A tween that mixed up local and
  // world space would be off by 10 in x.
  cup.transform().SetLocalPosition({1.f, 2.f, 3.f});

  c.start(cup.transform());
  StepSeconds(c.seconds);
  ExpectNear(c.read(cup.transform()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TweenKindTest,
    ::testing::Values(KindCase{"MoveLinearHalfway",
                               [](Transform& tr) {
                                 // World x runs from 11 to 15, so half of the 4 units gives 13.
                                 // The move cases below use the same span with other eases.
                                 return MoveTo(tr, {15, 2, 3}, 1.f).SetEase(Ease::Linear);
                               },
                               World,
                               0.5,
                               {13, 2, 3}},
                      KindCase{"MoveDefaultEaseIsOutQuad",
                               [](Transform& tr) {
                                 // No ease is set here. OutQuad at 0.5 is 0.75, and 11 + 4 * 0.75
                                 // = 14.
                                 return MoveTo(tr, {15, 2, 3}, 1.f);
                               },
                               World,
                               0.5,
                               {14, 2, 3}},
                      KindCase{"MoveInQuad",
                               [](Transform& tr) {
                                 return MoveTo(tr, {15, 2, 3}, 1.f).SetEase(Ease::InQuad);
                               },
                               World,
                               0.5,
                               {12, 2, 3}},
                      KindCase{"MoveOutBackOvershoots",
                               [](Transform& tr) {
                                 // The factor above 1 must reach the transform unclamped, which
                                 // puts x at about 15.35, past the target of 15.
                                 return MoveTo(tr, {15, 2, 3}, 1.f).SetEase(Ease::OutBack);
                               },
                               World,
                               0.5,
                               {11.f + 4.f * 1.0876975f, 2, 3}},
                      KindCase{"MoveEndsExactly",
                               [](Transform& tr) {
                                 // Read at the full duration, when the elastic swing must have
                                 // settled on the target.
                                 return MoveTo(tr, {15, 2, 3}, 1.f).SetEase(Ease::OutElastic);
                               },
                               World,
                               1.0,
                               {15, 2, 3}},
                      KindCase{"LocalMove",
                               [](Transform& tr) {
                                 // The ease is given by name here, which exercises the string
                                 // overload. Local x goes from 1 to 5, so a quarter of the way is
                                 // 2.
                                 return LocalMoveTo(tr, {5, 2, 3}, 1.f).SetEase("Linear");
                               },
                               Local,
                               0.25,
                               {2, 2, 3}},
                      KindCase{
                          "MoveYKeepsXAndZ",
                          [](Transform& tr) { return MoveYTo(tr, 6.f, 1.f).SetEase(Ease::Linear); },
                          World,
                          0.5,
                          {11, 4, 3}},
                      KindCase{"ScaleLinear",
                               [](Transform& tr) {
                                 return ScaleTo(tr, {3, 3, 3}, 1.f).SetEase(Ease::Linear);
                               },
                               Scale,
                               0.5,
                               {2, 2, 2}},
                      KindCase{"ScaleInOutQuad",
                               [](Transform& tr) {
                                 // InOutQuad at 0.25 is 0.125, and the scale grows by 2 from 1,
                                 // giving 1.25.
                                 return ScaleTo(tr, {3, 3, 3}, 1.f).SetEase(Ease::InOutQuad);
                               },
                               Scale,
                               0.25,
                               {1.25f, 1.25f, 1.25f}}),
    [](const auto& testInfo) { return testInfo.param.name; });

using TransformTweenTest = test::TweenTest;

TEST_F(TransformTweenTest, MoveYLeavesTheOtherAxesToOthers) {
  SceneObject& ball = Make("Ball");
  MoveYTo(ball.transform(), -4.f, 1.f).SetEase(Ease::Linear);
  // A second writer shifts x on the same position during the tween. If the tween wrote back the x
  // it started with, these shifts would be lost.
  ball.AddComponent<testing_support::Recorder>()->onFrame = [](testing_support::Recorder& r) {
    glm::vec3 p = r.transform().position();
    p.x += 0.1f;
    r.transform().SetPosition(p);
  };
  // Thirty frames are half a second: x collects 30 * 0.1 = 3 and y covers half of -4.
  Step(30);
  EXPECT_NEAR(ball.transform().position().x, 3.f, 1e-4f);
  EXPECT_NEAR(ball.transform().position().y, -2.f, 1e-4f);
}

TEST_F(TransformTweenTest, RotateTakesTheShortestWay) {
  SceneObject& camera = Make("Camera");
  // From 350 to 10 degrees the short way is 20 degrees up through 360, so a quarter of it is 355.
  // Blending the raw angles would go down through 180 instead.
  camera.transform().SetLocalEulerAngles({0.f, 350.f, 0.f});
  RotateTo(camera.transform(), {0.f, 10.f, 0.f}, 1.f).SetEase(Ease::Linear);

  StepSeconds(0.25);
  EXPECT_LT(DegreesBetween(camera.transform().localRotation(), QuaternionFromEuler({0, 355, 0})),
            0.01f);
  StepSeconds(0.25);
  EXPECT_LT(DegreesBetween(camera.transform().localRotation(), QuaternionFromEuler({0, 0, 0})),
            0.01f);
  StepSeconds(0.5);
  EXPECT_LT(DegreesBetween(camera.transform().localRotation(), QuaternionFromEuler({0, 10, 0})),
            0.01f);
}

TEST_F(TransformTweenTest, ValueTweensBlendFloatsAndColours) {
  SceneObject& panel = Make("Panel");
  float alpha = 0.f;
  Color tint;  // white
  // The accessors capture these locals by reference, so the tweens must not be stepped once the
  // locals are gone.
  ValueTo<float>(
      panel, [&] { return alpha; }, [&](float a) { alpha = a; }, 1.f, 0.3f)
      .SetEase(Ease::Linear);
  ValueTo<Color>(
      panel, [&] { return tint; }, [&](Color c) { tint = c; }, Color{0, 0, 1, 0}, 1.f)
      .SetEase(Ease::Linear);

  StepSeconds(0.15);
  EXPECT_NEAR(alpha, 0.5f, 1e-4f);
  // At 0.5 s in total the float tween is 0.2 s past its end and must rest on 1, while the colour
  // is halfway from white: red and alpha fall to 0.5 and blue stays at 1.
  StepSeconds(0.35);
  EXPECT_FLOAT_EQ(alpha, 1.f);
  EXPECT_NEAR(tint.r, 0.5f, 1e-4f);
  EXPECT_NEAR(tint.b, 1.f, 1e-4f);
  EXPECT_NEAR(tint.a, 0.5f, 1e-4f);
}

// --- Paths ---

TEST(SampledPathTest, PassesThroughEveryPointAtConstantSpeed) {
  const std::vector<glm::vec3> points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1}};
  const SampledPath path(points, 10);

  // Three segments of 10 samples plus the starting point make 31, so control point i sits at index
  // i * 10.
  ASSERT_EQ(path.samples().size(), 31u);
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(path.samples()[i * 10], points[i]) << "point " << i;
  }
  EXPECT_EQ(path.AtFraction(0.f), points.front());
  EXPECT_EQ(path.AtFraction(1.f), points.back());
  EXPECT_EQ(path.AtFraction(1.5f), points.back());

  // Equal fractions should cover equal arc length. A chord can't be longer than its arc, which
  // gives the upper bound; the lower one leaves 5% for bends.
  const float step = path.length() / 40.f;
  for (int i = 0; i < 40; ++i) {
    const float chord = glm::distance(path.AtFraction(static_cast<float>(i) / 40.f),
                                      path.AtFraction(static_cast<float>(i + 1) / 40.f));
    EXPECT_LE(chord, step + 1e-4f) << i;
    EXPECT_GE(chord, step * 0.95f) << i;
  }
}

// Paths move the game's cups, whose places reach the game's record: each sample must be the
// Catmull-Rom formula's float, bit for bit, evaluated whole in the order written here.
TEST(SampledPathTest, SamplesAreTheWholeFormulasFloats) {
  // The curve runs from p1 to p2, with p0 and p3 only shaping the tangents: u = 0 reduces to p1
  // and u = 1 to p2. Regrouping the terms can change the last bits, so keep the order.
  const auto formula = [](glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float u) {
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * (2.f * p1 + (p2 - p0) * u + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * u2 +
                   (3.f * p1 - p0 - 3.f * p2 + p3) * u3);
  };
  // Magnitudes from 1e-7 to 1e5 and fractions with no exact float make a different order of
  // evaluation likely to show.
  const std::vector<std::vector<glm::vec3>> paths = {
      {{0.1f, -2.f / 3.f, 7.3f}, {1.f / 3.f, 1e-7f, -4.25f}, {-3.7f, 2.9f, 1e5f}},
      {{-1.1f, 0.7f, 0.f}, {1.9f, 2.3f, 0.3f}, {2.6f, -0.45f, 0.1f}, {-0.9f, 1e-3f, 3.3f}},
  };
  // With one sample per segment the inner loop doesn't run, and only the control points are
  // compared.
  for (const int perSegment : {1, 7, 10}) {
    for (const std::vector<glm::vec3>& points : paths) {
      const SampledPath path(points, perSegment);
      const std::size_t last = points.size() - 1;
      // Index 0 is the first control point, so the running index begins at the sample after it.
      std::size_t at = 1;
      for (std::size_t i = 0; i < last; ++i) {
        for (int s = 1; s < perSegment; ++s, ++at) {
          const float u = static_cast<float>(s) / static_cast<float>(perSegment);
          // The end segments lack an outer neighbour, so the end point is used twice. With three
          // points, segment 1 takes point 2 as both p2 and p3.
          const glm::vec3 want = formula(points[i == 0 ? 0 : i - 1], points[i], points[i + 1],
                                         points[std::min(i + 2, last)], u);
          ASSERT_EQ(path.samples()[at], want) << perSegment << " segment " << i << " sample " << s;
        }
        // A segment's end is compared with the given point rather than the formula at u = 1, which
        // could round to a slightly different value.
        ASSERT_EQ(path.samples()[at++], points[i + 1]);
      }
      // The index ends at segments * perSegment + 1, for example 22 for three segments of 7, so
      // surplus samples would be noticed.
      EXPECT_EQ(at, path.samples().size());
    }
  }
}

// A path tween carries the piece it was in from one frame to the next; wherever the next
// fraction lies (on, back, far ahead, at the ends, outside or not a number), the point must be
// the one a fresh search finds.
TEST(SampledPathTest, APieceCarriedOnFindsTheSamePointAsAFreshSearch) {
  const SampledPath path({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1}}, 10);
  const std::vector<float> fractions = {
      0.f,   0.01f, 0.02f, 0.03f, 0.2f, 0.21f, 0.19f, 0.5f, 0.5f, 0.25f,  0.26f,         0.3f,
      0.31f, 0.9f,  1.f,   1.f,   1.5f, 0.99f, 0.f,   -1.f, 0.4f, 0.401f, std::nanf(""), 0.6f};
  // Passed by reference and never reset, even between the two loops, so each lookup starts from
  // the piece its predecessor left.
  std::size_t piece = 0;
  for (std::size_t i = 0; i < fractions.size(); ++i) {
    const glm::vec3 carried = path.AtFraction(fractions[i], piece);
    const glm::vec3 fresh = path.AtFraction(fractions[i]);
    // Bytes are compared because == would reject two identical NaN results and accept 0 for -0.
    ASSERT_EQ(std::memcmp(&carried, &fresh, sizeof carried), 0) << i << ": " << fractions[i];
  }
  for (int frame = 0; frame <= 120; ++frame) {
    const float fraction = static_cast<float>(frame) / 120.f;
    const glm::vec3 carried = path.AtFraction(fraction, piece);
    const glm::vec3 fresh = path.AtFraction(fraction);
    ASSERT_EQ(std::memcmp(&carried, &fresh, sizeof carried), 0) << frame;
  }
}

TEST(SampledPathTest, DegeneratePaths) {
  // No points give the origin. A single point, or two equal ones, must give that point although
  // there is no length to travel.
  EXPECT_EQ(SampledPath({}).AtFraction(0.5f), glm::vec3(0.f));
  EXPECT_EQ(SampledPath({{2, 3, 4}}).AtFraction(0.5f), glm::vec3(2, 3, 4));
  EXPECT_EQ(SampledPath({{2, 3, 4}, {2, 3, 4}}).AtFraction(0.5f), glm::vec3(2, 3, 4));
}

TEST_F(TransformTweenTest, PathStartsWhereTheObjectIsAndEndsOnTheLastPoint) {
  SceneObject& cup = Make("Cup", {0.f, 0.f, 0.f});
  const std::vector<glm::vec3> points = {{2, 0, 0}, {2, 2, 1}, {0, 2, 0}};
  PathTo(cup.transform(), points, 1.f).SetEase(Ease::Linear);

  // Starts above any distance on this path, so the first frame replaces it.
  std::vector<float> closest(points.size(), 1e9f);
  glm::vec3 previous = cup.transform().position();
  float longestFrameStep = 0.f;
  for (int frame = 0; frame < 60; ++frame) {
    Step();
    const glm::vec3 now = cup.transform().position();
    longestFrameStep = std::max(longestFrameStep, glm::distance(previous, now));
    previous = now;
    for (std::size_t i = 0; i < points.size(); ++i) {
      closest[i] = std::min(closest[i], glm::distance(now, points[i]));
    }
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Frames rarely land on a control point. The nearest one should be no further off than about
    // half the longest frame step, with a small allowance for rounding.
    EXPECT_LE(closest[i], longestFrameStep / 2.f + 1e-3f) << "point " << i;
  }
  EXPECT_EQ(cup.transform().position(), points.back());
}

// --- Shakes ---

glm::vec3 SignedEuler(glm::quat rotation) {
  glm::vec3 e = EulerFromQuaternion(rotation);
  for (int i = 0; i < 3; ++i) {
    // Moves angles into the range -180 to 180: 354 becomes -6, so its absolute value is the real 6
    // degree deflection.
    if (e[i] > 180.f) e[i] -= 360.f;
  }
  return e;
}

TEST_F(TransformTweenTest, ShakeStaysWithinStrengthAndFadesBackToRest) {
  SceneObject& camera = Make("Camera");
  camera.transform().SetLocalEulerAngles({0.f, 30.f, 0.f});
  const glm::quat rest = camera.transform().localRotation();
  const glm::vec3 strength(6.f, 0.f, 20.f);
  Tween shake = ShakeRotation(camera.transform(), 1.f, strength, 10, 90.f, true);

  glm::vec3 largest(0.f);
  // Stops one frame short of the full second, leaving the last frame to show the return to rest.
  for (int frame = 0; frame < 59; ++frame) {
    Step();
    // Removing the rest rotation first leaves only the shake. Otherwise the camera's 30 degrees
    // about y would count as an offset.
    const glm::vec3 offset =
        glm::abs(SignedEuler(glm::inverse(rest) * camera.transform().localRotation()));
    largest = glm::max(largest, offset);
  }
  EXPECT_LE(largest.x, strength.x + 0.01f);
  EXPECT_LE(largest.y, 0.01f);
  EXPECT_LE(largest.z, strength.z + 0.01f);
  // The limits above would also hold for a camera that never moved, so at least one swing beyond 5
  // degrees is required.
  EXPECT_GT(largest.z, strength.z / 4.f) << "it should visibly shake";

  Step();
  EXPECT_LT(DegreesBetween(camera.transform().localRotation(), rest), 1e-3f);
  EXPECT_FALSE(shake.IsActive());
}

TEST_F(TransformTweenTest, ShakeRepeatsForTheSameSeed) {
  SceneObject& camera = Make("Camera");
  auto record = [&] {
    // Seed and rotation are both reset, since either one left over from the first recording would
    // change the second.
    engine().random().Seed(7);
    camera.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    ShakeRotation(camera.transform(), 0.5f, {10, 10, 10});
    std::vector<glm::quat> frames;
    // Thirty frames cover the whole half second, so the first shake has ended before the second
    // begins.
    for (int i = 0; i < 30; ++i) {
      Step();
      frames.push_back(camera.transform().localRotation());
    }
    return frames;
  };
  const auto first = record();
  const auto second = record();
  EXPECT_EQ(first, second);
}

TEST_F(TransformTweenTest, EndlessShakeIsKilledThenEasedBackToRest) {
  SceneObject& camera = Make("Camera");
  Transform& t = camera.transform();
  ShakeRotation(t, 0.5f, {0, 0, 15}).SetLoops(-1);
  // Six passes take 3 s, so this lands 0.1 s into the seventh, away from a seam where the offset
  // could be zero.
  StepSeconds(3.1);
  EXPECT_TRUE(Tweens().IsTweening(t));
  EXPECT_GT(DegreesBetween(t.localRotation(), glm::quat(1, 0, 0, 0)), 0.01f);

  EXPECT_EQ(Tweens().Kill(t), 1);
  const glm::quat left = t.localRotation();
  Step();
  EXPECT_EQ(t.localRotation(), left) << "a kill leaves the target where it is";

  // Starts from the rotation the kill left behind, so reaching identity shows that a new tween can
  // take over the same target.
  RotateTo(t, {0, 0, 0}, 0.5f);
  StepSeconds(0.5);
  EXPECT_LT(DegreesBetween(t.localRotation(), glm::quat(1, 0, 0, 0)), 1e-3f);
  EXPECT_FALSE(Tweens().IsTweening(t));
}

}  // namespace
}  // namespace engine
