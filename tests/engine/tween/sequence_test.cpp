/*
 * Drives sequences through the fixture's frame stepping and checks where objects stand and which
 * callbacks have run at chosen times. The tests build a timeline from transform tweens, intervals
 * and callbacks, then step the clock, so the expected positions follow from each entry's start and
 * length. Looping, killed or destroyed targets and attempts to reuse a tween are covered as well.
 * Steps within a test accumulate, so each expectation depends on the time already spent above it.
 */
#include "engine/tween/sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_runner.h"
#include "tests/engine/tween/tween_test_fixture.h"

namespace engine {
namespace {

class SequenceTest : public test::TweenTest {
 protected:
  // Linear easing makes distance proportional to time, so positions can be worked out by hand: a
  // quarter of a second into a half-second move is halfway.
  Tween Move(glm::vec3 to, float seconds) {
    return MoveTo(cup_.transform(), to, seconds).SetEase(Ease::Linear);
  }
  glm::vec3 Where() const { return cup_.transform().position(); }

  // Made while the fixture is being constructed, which works because the base class is built
  // before this member.
  SceneObject& cup_ = Make("Cup");
  std::vector<std::string> calls;
};

TEST_F(SequenceTest, AppendedTweensRunOneAfterAnotherFromWhereTheLastEnded) {
  int completions = 0;
  Sequence s = CreateSequence();
  s.Append(Move({1, 0, 0}, 0.5f)).Append(Move({1, 1, 0}, 0.5f));
  s.OnComplete([&] { ++completions; });
  EXPECT_FLOAT_EQ(s.Length(), 1.f);

  // The second move ends at x = 1 as well, so x must hold at 1 while y climbs; at 0.75 s y is
  // halfway.
  StepSeconds(0.25);
  EXPECT_NEAR(Where().x, 0.5f, 1e-4f);
  EXPECT_NEAR(Where().y, 0.f, 1e-4f);
  StepSeconds(0.5);
  EXPECT_NEAR(Where().x, 1.f, 1e-4f);
  EXPECT_NEAR(Where().y, 0.5f, 1e-4f);
  StepSeconds(0.25);
  EXPECT_EQ(Where(), glm::vec3(1, 1, 0));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(Tweens().ActiveCount(), 0u) << "the tweens in it leave with it";
}

TEST_F(SequenceTest, JoinInsertAndIntervalsPlaceTweensOnTheTimeline) {
  Sequence s = CreateSequence();
  s.Append(Move({1, 0, 0}, 0.5f))
      .Join(ScaleTo(cup_.transform(), glm::vec3(3.f), 0.5f).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .AppendCallback([&] { calls.push_back("after interval"); })
      .Insert(0.25f, RotateTo(cup_.transform(), {0, 0, 90}, 0.25f));
  // The move and the joined scale share 0 to 0.5 s and the interval runs to 1 s. The rotation
  // covers 0.25 to 0.5 s, inside that span, so it adds nothing.
  EXPECT_FLOAT_EQ(s.Length(), 1.f);

  StepSeconds(0.25);
  EXPECT_NEAR(cup_.transform().localScale().x, 2.f, 1e-4f);
  EXPECT_EQ(cup_.transform().localRotation(), glm::quat(1, 0, 0, 0)) << "inserted later";
  StepSeconds(0.25);
  EXPECT_NEAR(EulerFromQuaternion(cup_.transform().localRotation()).z, 90.f, 1e-3f);
  // Half a second has passed, which is 30 frames. These 29 stop one frame short of the callback at
  // 1 s.
  Step(29);
  EXPECT_TRUE(calls.empty());
  Step();
  EXPECT_EQ(calls, std::vector<std::string>{"after interval"});
}

TEST_F(SequenceTest, CallbacksFireOnceInOrderWhenAFrameJumpsPastThem) {
  Sequence s = CreateSequence();
  // Added in reverse time order, so the expected "a", "b" can only come from ordering by time. The
  // first frame covers both 0.1 s and 0.2 s.
  s.InsertCallback(0.2f, [&] { calls.push_back("b"); })
      .InsertCallback(0.1f, [&] { calls.push_back("a"); })
      .AppendInterval(1.f);
  engine().time().timeScale = 20.f;  // 1/3 s a frame
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  Step(10);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SequenceTest, LoopsReplayTweensAndCallbacks) {
  Sequence s = CreateSequence();
  s.Append(Move({2, 0, 0}, 1.f)).InsertCallback(0.25f, [&] { calls.push_back("tick"); });
  s.SetLoops(2, LoopType::Yoyo);

  // One second out and half a second back puts x at 1. On the return pass the callback's 0.25 s
  // mark is reached at 1.75 s.
  StepSeconds(1.5);
  EXPECT_NEAR(Where().x, 1.f, 1e-4f) << "halfway back";
  EXPECT_EQ(calls.size(), 1u);
  StepSeconds(0.25);
  EXPECT_EQ(calls.size(), 2u) << "passed again on the way back";
  StepSeconds(0.25);
  EXPECT_NEAR(Where().x, 0.f, 1e-4f);
  EXPECT_FALSE(s.IsActive());

  Sequence restart = CreateSequence();
  restart.Append(Move({2, 0, 0}, 1.f))
      .InsertCallback(0.f, [&] { calls.push_back("start"); })
      .AppendCallback([&] { calls.push_back("end"); });
  restart.SetLoops(3);
  // This is the middle of the third pass. The callbacks at the two ends must still run once per
  // pass, including at the seams at 1 s and 2 s.
  StepSeconds(2.5);
  EXPECT_NEAR(Where().x, 1.f, 1e-4f) << "restarts from the start it read";
  StepSeconds(0.5);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "start"), 3);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "end"), 3);
}

TEST_F(SequenceTest, KillingATargetStopsOnlyItsTweensInTheSequence) {
  SceneObject& ball = Make("Ball");
  Sequence s = CreateSequence();
  s.Append(Move({1, 0, 0}, 1.f))
      .Join(MoveTo(ball.transform(), {0, 1, 0}, 1.f).SetEase(Ease::Linear));
  StepSeconds(0.5);
  EXPECT_TRUE(Tweens().IsTweening(ball));
  EXPECT_EQ(Tweens().Kill(ball), 1);
  EXPECT_FALSE(Tweens().IsTweening(ball));
  EXPECT_TRUE(Tweens().IsTweening(cup_));
  StepSeconds(0.5);
  // The ball stays where the kill caught it, halfway up, while the cup finishes its own move.
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 1e-4f);
  EXPECT_EQ(Where(), glm::vec3(1, 0, 0));
}

TEST_F(SequenceTest, ADestroyedTargetDoesNotStopTheRest) {
  SceneObject& ball = Make("Ball");
  Sequence s = CreateSequence();
  s.Append(MoveTo(ball.transform(), {0, 1, 0}, 1.f)).Join(Move({1, 0, 0}, 1.f));
  StepSeconds(0.25);
  Destroy(&ball);
  StepSeconds(0.75);
  EXPECT_EQ(Where(), glm::vec3(1, 0, 0));
}

TEST_F(SequenceTest, RejectsTweensAlreadyInASequence) {
  Tween move = Move({1, 0, 0}, 1.f);
  Sequence first = CreateSequence();
  first.Append(move);
  ScopedLogCapture log;
  Sequence second = CreateSequence();
  // Only the loose tween is refused, with one warning. Had it been accepted too, the length would
  // be 2 s.
  second.Append(move).Append(first);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_FLOAT_EQ(second.Length(), 1.f) << "the first sequence itself may go in";
}

}  // namespace
}  // namespace engine
