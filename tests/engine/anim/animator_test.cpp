#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "tests/engine/anim/anim_test_fixture.h"

namespace engine {
namespace {

using test::Curtain;

class AnimatorTest : public test::AnimTest {
 protected:
  // A curtain object with a child "Panel", an animator and a curtain behaviour on the root.
  AnimatorTest() {
    root_ = scene().CreateObject("Curtain");
    panel_ = scene().CreateObject("Panel");
    panel_->transform().SetParent(&root_->transform(), false);
    panel_->AddComponent<Curtain>();
    curtain_ = root_->AddComponent<Curtain>();
    animator_ = root_->AddComponent<Animator>();
  }

  SceneObject* root_;
  SceneObject* panel_;
  Curtain* curtain_;
  Animator* animator_;
};

// --- Normalized time ---

struct TimeCase {
  const char* name;
  float length;
  bool loop;
  float animatorSpeed;
  float stateSpeed;
  int frames;
  float expected;
};

std::ostream& operator<<(std::ostream& out, const TimeCase& c) {
  return out << c.name;
}

class NormalizedTimeTest : public AnimatorTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(NormalizedTimeTest, AtFrame) {
  const TimeCase& c = GetParam();
  animator_->AddState("Run", NewClip("anim/run", c.length, c.loop), c.stateSpeed);
  animator_->speed = c.animatorSpeed;
  ASSERT_TRUE(animator_->Play("Run"));
  EXPECT_EQ(animator_->normalizedTime(), 0.f);
  Step(c.frames);
  EXPECT_NEAR(animator_->normalizedTime(), c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, NormalizedTimeTest,
    ::testing::Values(TimeCase{"Halfway", 1.f, false, 1.f, 1.f, 30, 0.5f},
                      TimeCase{"ReachesOne", 1.f, false, 1.f, 1.f, 60, 1.f},
                      TimeCase{"StaysAtOne", 1.f, false, 1.f, 1.f, 90, 1.f},
                      TimeCase{"LoopGrowsPastOne", 0.5f, true, 1.f, 1.f, 45, 1.5f},
                      TimeCase{"SpeedsMultiply", 2.f, false, 2.f, 0.5f, 30, 0.25f},
                      TimeCase{"NegativeSpeedHolds", 1.f, false, -1.f, 1.f, 30, 0.f}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(AnimatorTest, UnscaledModeRunsUnderTimeScaleZero) {
  AnimationClip& clip = NewClip("anim/fade", 1.f);
  Animator* scaled = panel_->AddComponent<Animator>();
  scaled->AddState("Fade", clip);
  animator_->AddState("Fade", clip);
  animator_->updateMode = AnimatorUpdateMode::Unscaled;
  scaled->Play("Fade");
  animator_->Play("Fade");
  engine().time().timeScale = 0.f;
  StepSeconds(0.5);
  EXPECT_NEAR(animator_->normalizedTime(), 0.5f, 1e-4f);
  EXPECT_EQ(scaled->normalizedTime(), 0.f);
}

// --- Keyed values ---

TEST_F(AnimatorTest, KeyedValuesAtGivenTimes) {
  AnimationClip& clip = NewClip("anim/cover");
  clip.AddKey("", "Curtain", "alpha", 0.f, AnimationValue::Number(0.f))
      .AddKey("", "Curtain", "alpha", 1.f, AnimationValue::Number(0.2f))
      .AddKey("", "Curtain", "alpha", 0.5f, AnimationValue::Number(1.f))
      .AddKey("", "Curtain", "tint", 0.f, AnimationValue::Of(Color{1, 0, 0, 1}))
      .AddKey("", "Curtain", "tint", 1.f, AnimationValue::Of(Color{0, 0, 1, 0}))
      .AddKey("Panel", "Transform", "localScale", 0.f, AnimationValue::Of(glm::vec3(0.f)))
      .AddKey("Panel", "Transform", "localScale", 1.f, AnimationValue::Of(glm::vec3(2.f)))
      .AddKey("Panel", "", "active", 0.f, AnimationValue::Flag(false))
      .AddKey("Panel", "", "active", 0.5f, AnimationValue::Flag(true));
  animator_->AddState("Cover", clip);

  animator_->Play("Cover");
  EXPECT_EQ(curtain_->alpha, 0.f) << "Play writes the values at 0 at once";
  EXPECT_FALSE(panel_->activeSelf());

  StepSeconds(0.25);
  EXPECT_NEAR(curtain_->alpha, 0.5f, 1e-4f);
  EXPECT_NEAR(curtain_->tint.r, 0.75f, 1e-4f);
  EXPECT_NEAR(curtain_->tint.b, 0.25f, 1e-4f);
  EXPECT_NEAR(panel_->transform().localScale().x, 0.5f, 1e-4f);
  Step(14);
  EXPECT_FALSE(panel_->activeSelf()) << "flags step, they do not blend";
  Step();
  EXPECT_TRUE(panel_->activeSelf());
  StepSeconds(0.25);
  EXPECT_NEAR(curtain_->alpha, 0.6f, 1e-4f);
  StepSeconds(1.0);
  EXPECT_NEAR(curtain_->alpha, 0.2f, 1e-5f);
  EXPECT_EQ(panel_->transform().localScale(), glm::vec3(2.f));
}

TEST_F(AnimatorTest, LoopingClipsWrapTheirValues) {
  AnimationClip& clip = NewClip("anim/pulse", 1.f, true);
  clip.AddKey("", "Curtain", "alpha", 0.f, AnimationValue::Number(0.f))
      .AddKey("", "Curtain", "alpha", 1.f, AnimationValue::Number(1.f));
  animator_->AddState("Pulse", clip);
  animator_->Play("Pulse");
  StepSeconds(2.25);
  EXPECT_NEAR(curtain_->alpha, 0.25f, 1e-4f);
}

TEST_F(AnimatorTest, TracksThatCannotBindWarnAndTheRestStillPlay) {
  AnimationClip& clip = NewClip("anim/broken", 1.f);
  clip.AddKey("Missing", "Curtain", "alpha", 0.f, AnimationValue::Number(0.f))
      .AddKey("", "Curtain", "nosuchfield", 0.f, AnimationValue::Number(0.f))
      .AddKey("", "Curtain", "offset", 0.f, AnimationValue::Number(3.f))
      .AddKey("", "Curtain", "alpha", 0.f, AnimationValue::Number(0.f))
      .AddKey("", "Curtain", "alpha", 1.f, AnimationValue::Number(1.f));
  animator_->AddState("Broken", clip);
  ScopedLogCapture log;
  animator_->Play("Broken");
  StepSeconds(0.5);
  EXPECT_EQ(log.Count(LogLevel::Warning), 3) << log.Text();
  EXPECT_NE(log.Text().find("nosuchfield"), std::string::npos);
  EXPECT_NEAR(curtain_->alpha, 0.5f, 1e-4f);
  EXPECT_EQ(curtain_->offset, glm::vec3(0.f)) << "a number does not fit a vector field";
}

// --- Events ---

TEST_F(AnimatorTest, EventsFireOnceAtTheirTime) {
  AnimationClip& clip = NewClip("anim/cover", 1.f);
  clip.AddEvent(0.5f, "OnCovered");
  animator_->AddState("Cover", clip);
  animator_->Play("Cover");
  Step(29);
  EXPECT_TRUE(curtain_->calls.empty());
  Step();
  EXPECT_EQ(curtain_->calls, std::vector<std::string>{"OnCovered"});
  StepSeconds(2.0);
  EXPECT_EQ(curtain_->calls.size(), 1u);
  EXPECT_TRUE(panel_->GetComponent<Curtain>()->calls.empty()) << "only the animator's object";
}

TEST_F(AnimatorTest, EventsAFrameJumpsPastFireOnceInOrder) {
  AnimationClip& clip = NewClip("anim/cover", 1.f);
  clip.AddEvent(0.2f, "OnUncovered").AddEvent(0.f, "OnCovered").AddEvent(1.f, "OnCovered");
  animator_->AddState("Cover", clip);
  animator_->Play("Cover");
  engine().time().timeScale = 20.f;  // 1/3 s a frame
  Step();
  EXPECT_EQ(curtain_->calls, (std::vector<std::string>{"OnCovered", "OnUncovered"}));
  Step(10);
  EXPECT_EQ(curtain_->calls, (std::vector<std::string>{"OnCovered", "OnUncovered", "OnCovered"}));
}

TEST_F(AnimatorTest, LoopingClipsFireTheirEventsEveryLoop) {
  AnimationClip& clip = NewClip("anim/pulse", 0.5f, true);
  clip.AddEvent(0.25f, "OnCovered");
  animator_->AddState("Pulse", clip);
  animator_->Play("Pulse");
  StepSeconds(1.3);
  EXPECT_EQ(curtain_->calls.size(), 3u);
}

TEST_F(AnimatorTest, EventsReachOnlyEnabledReceiversAndWarnWithoutOne) {
  AnimationClip& clip = NewClip("anim/cover", 1.f);
  clip.AddEvent(0.1f, "OnCovered").AddEvent(0.2f, "OnNobodyListens");
  animator_->AddState("Cover", clip);
  curtain_->SetEnabled(false);
  animator_->Play("Cover");
  ScopedLogCapture log;
  StepSeconds(0.5);
  EXPECT_TRUE(curtain_->calls.empty());
  EXPECT_EQ(log.Count(LogLevel::Warning), 2) << log.Text();
}

TEST_F(AnimatorTest, AClipThatHidesItsObjectStillSendsItsLastEvent) {
  AnimationClip& clip = NewClip("anim/uncover", 0.5f);
  clip.AddKey("", "", "active", 0.f, AnimationValue::Flag(true))
      .AddKey("", "", "active", 0.5f, AnimationValue::Flag(false))
      .AddEvent(0.5f, "OnUncovered");
  animator_->AddState("Uncover", clip);
  animator_->Play("Uncover");
  StepSeconds(0.5);
  EXPECT_EQ(curtain_->calls, std::vector<std::string>{"OnUncovered"});
  EXPECT_FALSE(root_->activeSelf());
}

// --- Play ---

TEST_F(AnimatorTest, PlayRestartsFromTimeZero) {
  AnimationClip& clip = NewClip("anim/cover", 1.f);
  clip.AddKey("", "Curtain", "alpha", 0.f, AnimationValue::Number(0.f))
      .AddKey("", "Curtain", "alpha", 1.f, AnimationValue::Number(1.f))
      .AddEvent(0.25f, "OnCovered");
  animator_->AddState("Cover", clip);
  animator_->Play("Cover");
  StepSeconds(0.5);
  EXPECT_TRUE(animator_->Play("Cover"));
  EXPECT_EQ(animator_->normalizedTime(), 0.f);
  EXPECT_EQ(curtain_->alpha, 0.f);
  StepSeconds(0.25);
  EXPECT_NEAR(animator_->normalizedTime(), 0.25f, 1e-4f);
  EXPECT_EQ(curtain_->calls.size(), 2u) << "the event comes again";
}

TEST_F(AnimatorTest, PlayingAnotherStateFromAnEventStopsTheRestOfThatPass) {
  AnimationClip& cover = NewClip("anim/cover", 1.f);
  cover.AddEvent(0.1f, "OnCovered").AddEvent(0.2f, "OnUncovered");
  AnimationClip& uncover = NewClip("anim/uncover", 1.f);
  animator_->AddState("Cover", cover);
  animator_->AddState("Uncover", uncover);
  curtain_->onCovered = [&](Curtain&) { animator_->Play("Uncover"); };
  animator_->Play("Cover");
  engine().time().timeScale = 20.f;
  Step();
  EXPECT_EQ(curtain_->calls, std::vector<std::string>{"OnCovered"});
  EXPECT_EQ(animator_->GetCurrentStateName(), "Uncover");
}

TEST_F(AnimatorTest, UnknownStateWarnsAndKeepsPlaying) {
  animator_->AddState("Cover", NewClip("anim/cover", 1.f));
  animator_->Play("Cover");
  Step(6);
  ScopedLogCapture log;
  EXPECT_FALSE(animator_->Play("Nope"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_EQ(animator_->GetCurrentStateName(), "Cover");
  EXPECT_NEAR(animator_->normalizedTime(), 0.1f, 1e-4f);
}

TEST_F(AnimatorTest, DisabledAnimatorsHoldAndResume) {
  animator_->AddState("Cover", NewClip("anim/cover", 1.f));
  animator_->Play("Cover");
  StepSeconds(0.25);
  animator_->SetEnabled(false);
  StepSeconds(0.5);
  EXPECT_NEAR(animator_->normalizedTime(), 0.25f, 1e-4f);
  animator_->SetEnabled(true);
  StepSeconds(0.25);
  EXPECT_NEAR(animator_->normalizedTime(), 0.5f, 1e-4f);
  Destroy(root_);
  Step(2);
  EXPECT_TRUE(scene().roots().empty());
}

}  // namespace
}  // namespace engine
