// Whole turns: their timing to the frame, the drop and reveal animations, the answer tracked by
// cup identity, the tap pick and the seed.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/game/game_table.h"

namespace game_test {
namespace {

class Turn : public GameTable {
 protected:
  // Starts a turn and steps to Guess; answers the cup object each ball went into, seen as the
  // cup that is lifted while the ball is inside it.
  std::vector<engine::SceneObject*> PlayToGuess() {
    std::vector<engine::SceneObject*> received;
    manager->OnClickGameStart();
    for (int i = 0; i < manager->ballCount; ++i) {
      Step(60);  // the ball is in and the cup is up
      engine::SceneObject* lifted = nullptr;
      // The cup went up over the last 0.5 s and starts down in this frame.
      for (int c = 0; c < manager->cupCount; ++c) {
        if (CupPosition(c).y > 0.1f) lifted = &Cup(c);
      }
      received.push_back(lifted);
      Step(30);
    }
    EXPECT_EQ(StepUntil(State::Guess), 300);
    return received;
  }

  // Plays two-ball turns, seed after seed in a fixed order, until one reaches Guess with
  // `wanted` true of what the balls went into; every other turn ends with a right pick.
  // Answers none when no seed below 200 gives such a turn.
  template <class Wanted>
  std::optional<std::vector<engine::SceneObject*>> PlayTwoBallTurnUntil(Wanted wanted) {
    manager->ballCount = 2;
    for (std::uint32_t seed = 1; seed < 200; ++seed) {
      engine().random().Seed(seed);
      manager->SetState(State::Wait);
      auto received = PlayToGuess();
      if (wanted(received)) return received;
      manager->OnSelect(manager->answerCup);
      StepUntil(State::Item);
    }
    return std::nullopt;
  }

  int IndexOf(const engine::SceneObject* cup) {
    for (int c = 0; c < 5; ++c) {
      if (&Cup(c) == cup) return c;
    }
    return -1;
  }
};

TEST_F(Turn, WholeTurnTimedToTheFrame) {
  struct Case {
    bool right;
    int revealAndPause;  // frames from the pick to the state after the reveal
    State after;
  };
  // Reveal 1.2 s (right) or 2.6 s (wrong), then 0.5 s.
  const Case cases[] = {{true, 72 + 30, State::Item}, {false, 156 + 30, State::Wait}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.right ? "right pick" : "wrong pick");
    manager->SetState(State::Wait);
    manager->OnClickGameStart();
    ASSERT_EQ(manager->State(), State::Next);
    EXPECT_EQ(StepUntil(State::Shuffle), 90) << "1.5 s for the one ball";
    EXPECT_EQ(StepUntil(State::Guess), 300) << "10 swaps of 0.5 s";
    EXPECT_FALSE(Ball(manager->answerBall).activeSelf()) << "balls stay hidden in the cups";

    TapAt(CupPosition(c.right ? manager->answerCup : (manager->answerCup + 1) % 3));
    Step();  // the tap frame: the pick, and the reveal starts
    ASSERT_EQ(manager->State(), State::Open);
    EXPECT_EQ(StepUntil(c.after), c.revealAndPause);
    const glm::vec3 shown = Ball(manager->answerBall).transform().position();
    EXPECT_TRUE(Ball(manager->answerBall).activeSelf());
    EXPECT_NEAR(shown.x, 0.f, 1e-5f);
    EXPECT_NEAR(shown.z, -1.f, 1e-5f);
  }
}

TEST_F(Turn, BallDropGoesToTheWaitingPointThenIntoTheLiftedCup) {
  manager->OnClickGameStart();
  engine::SceneObject* cup = &Cup(manager->answerCup);
  engine::SceneObject& ball = Ball(0);
  const glm::vec3 rest = cup->transform().position();
  EXPECT_TRUE(ball.activeSelf());

  // Each step's tween ends in the frame before its wait is over; the next step's tween then
  // takes its first 1/60 s in the frame the wait ends.
  Step(30);
  const glm::vec3 waiting = manager->GetBallPosition(manager->answerCup);
  EXPECT_NEAR(ball.transform().position().x, rest.x, 1e-5f);
  EXPECT_LT(glm::distance(ball.transform().position(), waiting), 0.1f);
  EXPECT_NEAR(cup->transform().position().y, 0.f, 0.02f);

  Step(30);
  EXPECT_NEAR(cup->transform().position().y, 0.2f, 0.02f);
  EXPECT_NEAR(glm::distance(ball.transform().position(), rest), 0.f, 1e-5f);

  Step(30);
  EXPECT_NEAR(cup->transform().position().y, 0.f, 1e-5f);
  EXPECT_FALSE(ball.activeSelf());
}

TEST_F(Turn, SwapsMoveTheCupsOnCurvesAndKeepTheRowsSlots) {
  manager->OnClickGameStart();
  ASSERT_EQ(StepUntil(State::Shuffle), 90);
  const float slots[] = {-0.6f, 0.f, 0.6f};
  float largestBulge = 0.f;
  for (int frame = 0; frame < 300; ++frame) {
    Step();
    for (int c = 0; c < 3; ++c)
      largestBulge = std::max(largestBulge, std::abs(CupPosition(c).z));
    // Swap k's tweens end in the frame before swap k + 1 starts.
    if (frame % 30 != 28) continue;
    // At the end of every swap each cup stands on a slot again, one cup per slot.
    std::vector<int> filled(3, 0);
    for (int c = 0; c < 3; ++c) {
      for (int s = 0; s < 3; ++s) {
        if (std::abs(CupPosition(c).x - slots[s]) < 1e-4f && std::abs(CupPosition(c).z) < 1e-4f) {
          ++filled[static_cast<std::size_t>(s)];
        }
      }
    }
    EXPECT_EQ(filled, (std::vector<int>{1, 1, 1})) << "after swap " << frame / 30 + 1;
  }
  EXPECT_GT(largestBulge, 0.6f);
  EXPECT_LT(largestBulge, 0.9f);
  EXPECT_EQ(manager->State(), State::Guess);
}

TEST_F(Turn, AnswerFollowsTheCupThatReceivedItWithTwoBallsInOneCup) {
  // Both balls in one cup, which the swaps then move away from its slot.
  const auto received = PlayTwoBallTurnUntil([&](const auto& into) {
    const int answerCup = manager->answerCup;
    const float slotX = -0.6f + 0.6f * static_cast<float>(answerCup);
    return into[0] == into[1] && std::abs(CupPosition(answerCup).x - slotX) >= 1e-3f;
  });
  ASSERT_TRUE(received);
  const int answerCup = manager->answerCup;
  EXPECT_EQ((*received)[static_cast<std::size_t>(manager->answerBall)], &Cup(answerCup));
  TapAt(CupPosition(answerCup));
  Step();
  ASSERT_EQ(manager->State(), State::Open);
  EXPECT_EQ(manager->select, answerCup);
  EXPECT_EQ(StepUntil(State::Item), 102) << "the cup with the answer and a decoy is right";
}

TEST_F(Turn, CupWithOnlyADecoyIsAWrongPick) {
  const auto received = PlayTwoBallTurnUntil([&](const auto& into) {
    return IndexOf(into[1 - static_cast<std::size_t>(manager->answerBall)]) != manager->answerCup;
  });
  ASSERT_TRUE(received);
  const int decoyCup = IndexOf((*received)[1 - static_cast<std::size_t>(manager->answerBall)]);
  manager->score = 3;
  TapAt(CupPosition(decoyCup));
  Step();
  ASSERT_EQ(manager->State(), State::Open);
  EXPECT_EQ(manager->select, decoyCup);
  EXPECT_EQ(StepUntil(State::Wait), 186);
  EXPECT_EQ(manager->maxScore(), 3) << "the game over recorded the best score";
}

TEST_F(Turn, WrongPickLiftsThePickedCupFirstAndARightPickOnlyTheAnswer) {
  for (bool right : {true, false}) {
    SCOPED_TRACE(right ? "right" : "wrong");
    manager->SetState(State::Wait);
    PlayToGuess();
    const int answer = manager->answerCup;
    const int picked = right ? answer : (answer + 1) % 3;
    TapAt(CupPosition(picked));
    float pickedHighest = 0.f;
    float answerHighestEarly = 0.f;
    // Frame 0 is the tap's; a wrong pick shows the picked cup for 2 x 0.7 s first.
    for (int frame = 0; frame < (right ? 72 : 156); ++frame) {
      Step();
      if (picked != answer) pickedHighest = std::max(pickedHighest, CupPosition(picked).y);
      if (frame < 84) answerHighestEarly = std::max(answerHighestEarly, CupPosition(answer).y);
      for (int c = 0; c < 3; ++c) {
        if (c != picked && c != answer) {
          EXPECT_EQ(CupPosition(c).y, 0.f);
        }
      }
    }
    if (right) {
      EXPECT_NEAR(answerHighestEarly, 0.2f, 1e-4f);
    } else {
      EXPECT_NEAR(pickedHighest, 0.2f, 1e-4f);
      EXPECT_EQ(answerHighestEarly, 0.f) << "the answer cup waits for the picked cup";
    }
    StepUntil(right ? State::Item : State::Wait);
  }
}

TEST_F(Turn, TapsThatHitNoCupKeepGuessAndTapsOutsideGuessAreIgnored) {
  engine::SceneObject* tableRoot = scene().CreateObject("TableRoot");
  engine::SceneObject* felt = scene().CreateObject("Felt");
  felt->transform().SetParent(&tableRoot->transform(), false);
  felt->transform().SetPosition({0.f, -0.8f, 0.f});
  felt->AddComponent<engine::BoxCollider>()->size = {2.f, 0.3f, 0.3f};
  engine::SceneObject* loose = scene().CreateObject("Loose");
  loose->transform().SetPosition({0.f, 0.8f, 0.f});
  loose->AddComponent<engine::BoxCollider>()->size = {2.f, 0.3f, 0.3f};

  // Presses in Wait and while the cups are dropped and shuffled hit a cup and change nothing.
  TapAt(CupPosition(0));
  Step();
  EXPECT_EQ(manager->State(), State::Wait);
  manager->OnClickGameStart();
  for (int frame = 0; frame < 390; frame += 45) {
    TapAt(CupPosition(0));
    Step();
    EXPECT_NE(manager->State(), State::Open);
    Step(44);
  }
  ASSERT_EQ(StepUntil(State::Guess), 0);

  const glm::vec3 misses[] = {
      {0.f, -0.8f, 0.f},    // a collider whose parent is no cup
      {0.f, 0.8f, 0.f},     // a collider without a parent
      {1.05f, -0.4f, 0.f},  // nothing at all
  };
  for (const glm::vec3& miss : misses) {
    TapAt(miss);
    Step();
    EXPECT_EQ(manager->State(), State::Guess);
  }
  TapAt(CupPosition(2));
  Step();
  EXPECT_EQ(manager->State(), State::Open);
  EXPECT_EQ(manager->select, 2);
}

TEST_F(Turn, SameSeedPlaysTheSameTurn) {
  auto play = [&] {
    engine().random().Seed(77);
    manager->SetState(State::Wait);
    PlayToGuess();
    std::vector<float> xs;
    for (int c = 0; c < 3; ++c)
      xs.push_back(CupPosition(c).x);
    const int answer = manager->answerCup;
    manager->OnSelect(answer);
    StepUntil(State::Item);
    return std::pair(answer, xs);
  };
  EXPECT_EQ(play(), play());
}

}  // namespace
}  // namespace game_test
