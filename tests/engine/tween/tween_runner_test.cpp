/*
 * Drives the engine frame by frame and reads back what tweens wrote, to pin down when they start,
 * end, loop and die. Tests built on Count run a linear tween of the fixture's `value` towards 1,
 * so the value after a number of frames follows from plain arithmetic, and `completions` tells a
 * finished tween from one that was merely killed. Tweens advance inside Step, or jump to their end
 * when a kill asks for completion, so the order of starting, stepping and killing is the heart of
 * each case.
 */
#include "engine/tween/tween_runner.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/value_tween.h"
#include "tests/engine/tween/tween_test_fixture.h"

namespace engine {
namespace {

class TweenRunnerTest : public test::TweenTest {
 protected:
  // A linear 0 -> 1 tween of `value` over `seconds`, counting its completions.
  Tween Count(float seconds = 1.f) {
    // The tween is tied to `holder_`, which is how Kill(holder_) finds it. The lambdas go through
    // `this`, so Count tweens alive together share one value and one counter.
    return ValueTo<float>(
               holder_, [this] { return value; }, [this](float v) { value = v; }, 1.f, seconds)
        .SetEase(Ease::Linear)
        .OnComplete([this] { ++completions; });
  }

  SceneObject& holder_ = Make("Holder");
  float value = 0.f;
  int completions = 0;
};

TEST_F(TweenRunnerTest, TweensShareTheEnginesOneRunnerAtTheAnimateStage) {
  EXPECT_EQ(&Tweens(), &Tweens());
  EXPECT_EQ(engine().GetSystem<TweenRunner>(), &Tweens());
  // Values set by per-frame hooks are seen by tweens in the same frame.
  auto* recorder = holder_.AddComponent<testing_support::Recorder>();
  // The frame check starts a single tween from inside the first frame. The runner has to step it
  // later in that same frame for the value to be 1 after one Step.
  recorder->onFrame = [&](testing_support::Recorder&) {
    if (engine().time().frameCount() == 1) Count(0.f);
  };
  Step();
  EXPECT_EQ(value, 1.f);
}

TEST_F(TweenRunnerTest, CompletesOnceOnTheFrameItEnds) {
  Tween tween = Count();
  // 59 frames are 59/60 s, just short of the 1 s duration; the sixtieth ends it.
  Step(59);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(tween.IsActive());
  Step();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(value, 1.f);
  EXPECT_FALSE(tween.IsActive());
  Step(60);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenRunnerTest, ZeroDurationJumpsToTheEndOnTheFirstFrame) {
  Count(0.f);
  Step();
  EXPECT_EQ(value, 1.f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenRunnerTest, DelayWaitsAndReadsTheStartWhenItBegins) {
  // The start is read when the delay is over, not at this call. From 0.5 towards 1, half the
  // duration gives 0.5 + 0.5 * 0.5 = 0.75; a start of 0 read here would give 0.5 instead.
  Count().SetDelay(0.5f);
  StepSeconds(0.25);
  value = 0.5f;  // moved by someone else during the delay
  StepSeconds(0.25);
  EXPECT_NEAR(value, 0.5f, 1e-5f);
  StepSeconds(0.5);
  EXPECT_NEAR(value, 0.75f, 1e-4f);
  StepSeconds(0.5);
  EXPECT_EQ(value, 1.f);
  EXPECT_EQ(completions, 1);
}

struct LoopCase {
  // Becomes part of the GoogleTest name, so it must be unique in the suite and hold only letters,
  // digits or underscores.
  const char* name;
  int loops;
  LoopType type;
  double seconds;
  float expected;
  bool active;
};

// GoogleTest prints the parameter with this; without it a failure would show the raw bytes of the
// struct. It must stay in the namespace of LoopCase to be found.
std::ostream& operator<<(std::ostream& out, const LoopCase& c) {
  return out << c.name;
}

class TweenLoopTest : public TweenRunnerTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, ValueAtTime) {
  const LoopCase& c = GetParam();
  Count().SetLoops(c.loops, c.type);
  // A pass takes 1 s, so the whole part of `seconds` counts finished passes and the fraction is
  // the place in the current one. At 21.25 s an odd 21 passes are done, so Yoyo is on its way
  // back: 1 - 0.25 = 0.75. With 3 loops, 3.5 s lies past the end and the value rests at 1.
  StepSeconds(c.seconds);
  EXPECT_NEAR(value, c.expected, 1e-4f);
  EXPECT_EQ(Tweens().ActiveCount(), c.active ? 1u : 0u);
  EXPECT_EQ(completions, c.active ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(LoopCase{"RestartSecondLoop", 2, LoopType::Restart, 1.25, 0.25f, true},
                      LoopCase{"RestartEndsAtTheEnd", 2, LoopType::Restart, 2.0, 1.f, false},
                      LoopCase{"YoyoComesBack", 2, LoopType::Yoyo, 1.25, 0.75f, true},
                      LoopCase{"YoyoEvenLoopsEndAtTheStart", 2, LoopType::Yoyo, 2.0, 0.f, false},
                      LoopCase{"YoyoOddLoopsEndAtTheEnd", 3, LoopType::Yoyo, 3.5, 1.f, false},
                      LoopCase{"EndlessRestart", -1, LoopType::Restart, 20.5, 0.5f, true},
                      LoopCase{"EndlessYoyo", -1, LoopType::Yoyo, 21.25, 0.75f, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(TweenRunnerTest, KillStopsWhereItIsWithoutCompleting) {
  SceneObject& cup = Make("Cup");
  Tween move = MoveTo(cup.transform(), {10, 0, 0}, 1.f).OnComplete([&] { ++completions; });
  Count();
  StepSeconds(0.5);
  // Captured rather than worked out, because this move runs with an ease the test does not set.
  const glm::vec3 where = cup.transform().position();

  EXPECT_TRUE(Tweens().IsTweening(cup.transform()));
  EXPECT_EQ(Tweens().Kill(cup.transform()), 1);
  EXPECT_FALSE(Tweens().IsTweening(cup.transform()));
  EXPECT_FALSE(move.IsActive());
  StepSeconds(1.0);
  EXPECT_EQ(cup.transform().position(), where);
  EXPECT_EQ(completions, 1) << "only the other tween completes";

  move.Kill(true);  // killing a finished tween is harmless
  // Setters on a handle whose tween is gone must not revive it, so the kill below still finds
  // nothing.
  move.SetEase(Ease::Linear).SetDelay(1.f);
  EXPECT_EQ(Tweens().Kill(cup.transform()), 0);
}

TEST_F(TweenRunnerTest, KillWithCompleteJumpsToTheEndAndCompletes) {
  Count();
  Count().SetLoops(-1, LoopType::Yoyo);
  StepSeconds(0.5);
  // An endless tween has no last pass, yet completing it lands on the target 1 and runs its action
  // once, like the plain one.
  EXPECT_EQ(Tweens().Kill(holder_, true), 2);
  EXPECT_EQ(value, 1.f);
  EXPECT_EQ(completions, 2);
  Step();
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenRunnerTest, CompletingKillsMayStartTweensFromTheirActions) {
  std::vector<Tween> started;
  for (int i = 0; i < 8; ++i) {
    // Each action adds a tween while the kill is still under way. Were the new ones reached too,
    // the kill would count 16 and leave none active.
    Count().OnComplete([&] { started.push_back(Count()); });
  }
  EXPECT_EQ(Tweens().Kill(holder_, true), 8);
  ASSERT_EQ(started.size(), 8u);
  EXPECT_TRUE(started.front().IsActive()) << "started after the kill began, so not killed";
  EXPECT_EQ(Tweens().ActiveCount(), 8u);
}

TEST_F(TweenRunnerTest, KillingASceneObjectKillsTweensOfItsComponentsOnly) {
  SceneObject& cup = Make("Cup");
  SceneObject& other = Make("Other");
  MoveTo(cup.transform(), {1, 0, 0}, 1.f);
  ScaleTo(cup.transform(), {2, 2, 2}, 1.f);
  Tween untouched = MoveTo(other.transform(), {1, 0, 0}, 1.f);
  EXPECT_TRUE(Tweens().IsTweening(cup));
  EXPECT_EQ(Tweens().Kill(cup), 2);
  EXPECT_FALSE(Tweens().IsTweening(cup));
  EXPECT_TRUE(untouched.IsActive());
}

TEST_F(TweenRunnerTest, HandleKillAndKillAll) {
  Tween first = Count();
  Count();
  first.Kill();
  EXPECT_EQ(Tweens().ActiveCount(), 1u);
  // Only the second tween is left here, and `completions` ends at 1 because the handle's own Kill
  // did not complete the first.
  EXPECT_EQ(Tweens().KillAll(true), 1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenRunnerTest, UnscaledTweensRunUnderTimeScaleZero) {
  SceneObject& popup = Make("Popup");
  popup.transform().SetLocalScale(glm::vec3(0.f));
  ScaleTo(popup.transform(), glm::vec3(1.f), 0.2f).SetEase(Ease::OutBack).SetUnscaled();
  Count();
  engine().time().timeScale = 0.f;

  StepSeconds(0.1);
  // Half of the 0.2 s has passed, and as the scale runs from 0 to 1 it equals the eased fraction
  // itself.
  EXPECT_NEAR(popup.transform().localScale().x, Evaluate(Ease::OutBack, 0.5f), 1e-4f);
  EXPECT_EQ(value, 0.f) << "scaled tweens wait";
  StepSeconds(0.1);
  EXPECT_EQ(popup.transform().localScale(), glm::vec3(1.f));
}

TEST_F(TweenRunnerTest, DestroyedTargetStopsSilently) {
  SceneObject& ball = Make("Ball");
  int writes = 0;
  ValueTo<float>(
      ball, [] { return 0.f; }, [&](float) { ++writes; }, 1.f, 1.f)
      .OnComplete([&] { ++completions; });
  Step(10);
  const int writesBefore = writes;
  ScopedLogCapture log;
  Destroy(&ball);
  Step(120);
  // One more write is allowed for the frame in which the destruction takes effect. The 120 frames
  // outlast the 1 s tween, so a late completion would have shown.
  EXPECT_LE(writes, writesBefore + 1) << "no writes after the object is gone";
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(TweenRunnerTest, CompletionActionsMayStartAndKillTweens) {
  Tween follower;
  Count(0.5f).OnComplete([&] {
    follower = Count(0.5f);
    Tweens().Kill(holder_);
  });
  StepSeconds(0.5);
  EXPECT_FALSE(follower.IsActive()) << "the kill from the action reaches the tween it added";

  Count(0.5f).OnComplete([&] { follower = Count(0.5f); });
  StepSeconds(0.5);
  EXPECT_TRUE(follower.IsActive());
  // The follower has not been stepped yet and reads its start on its first step, so it runs from
  // this 0 and is at 0.5 after 0.25 of its 0.5 s. Had it already read the 1 left behind, it would
  // stay there.
  value = 0.f;
  StepSeconds(0.25);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(TweenRunnerTest, UnknownEaseNameWarnsAndKeepsTheEase) {
  ScopedLogCapture log;
  Count().SetEase("Wobbly");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  StepSeconds(0.5);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace engine
