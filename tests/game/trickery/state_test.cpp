// The State setter and its reaction, the label's colour table, the controls' guards, the best
// score and the reset.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/tween/tween_runner.h"
#include "tests/game/game_table.h"

namespace game_test {
namespace {

// The tests put the manager into states by hand and read what the setter leaves behind.
// SetOppositeOf first makes the scene wrong for the coming state, so a value found right
// afterwards was written by the reaction and not left over.
class TurnState : public GameTable {
 protected:
  // Every object the reaction touches set to the opposite of what `next` should leave.
  void SetOppositeOf(State next) {
    for (const auto& ui : manager->WaitUIs)
      ui->SetActive(next != State::Wait);
    for (const auto& ui : manager->ItemUIs)
      ui->SetActive(next != State::Item);
    manager->descText->sceneObject().SetActive(next != State::Guess);
    // Survives unless the reaction rewrites the label, which is expected in Guess alone.
    manager->descText->text = "stale";
    // All five cups are shown at x = 5. A layout for three cups moves the first to -0.6 and hides
    // the fifth; without one, both stay as planted.
    for (int i = 0; i < 5; ++i) {
      Cup(i).SetActive(true);
      Cup(i).transform().SetPosition({5.f, 0.f, 0.f});
    }
  }
};

TEST_F(TurnState, ReactionTableForEveryNewStateAlsoWhenAssignedAgain) {
  struct Case {
    State next;
    bool waitUi, itemUi, label, shake, layout;
  };
  const Case cases[] = {
      {State::Wait, true, false, false, false, true},
      {State::Next, false, false, false, false, false},
      {State::Shuffle, false, false, false, true, false},
      {State::Guess, false, false, true, false, false},
      {State::Open, false, false, false, false, false},
      {State::Item, false, true, false, false, false},
  };
  // Shuffle is expected to shake the camera, so the strength must not be left at its starting 0;
  // ball 2 is the BLUE one in the expected label.
  manager->shakeStrength = 2;
  manager->answerBall = 2;
  for (const Case& c : cases) {
    // The second assignment finds the state already set and must react all the same.
    for (int assignment = 0; assignment < 2; ++assignment) {
      SCOPED_TRACE(std::string(engine::EnumName(c.next)) + " assignment " +
                   std::to_string(assignment));
      // A shake still running from an earlier pass would make IsTweening true for a state that
      // starts none.
      engine::Tweens().Kill(camera->sceneObject());
      SetOppositeOf(c.next);
      manager->SetState(c.next);

      EXPECT_EQ(manager->State(), c.next);
      for (const auto& ui : manager->WaitUIs)
        EXPECT_EQ(ui->activeSelf(), c.waitUi);
      for (const auto& ui : manager->ItemUIs)
        EXPECT_EQ(ui->activeSelf(), c.itemUi);
      EXPECT_EQ(manager->descText->sceneObject().activeSelf(), c.label);
      EXPECT_EQ(manager->descText->text,
                c.label ? "Find the <color=blue>BLUE</color> ball!" : "stale");
      EXPECT_EQ(engine::Tweens().IsTweening(camera->transform()), c.shake);
      EXPECT_NEAR(CupPosition(0).x, c.layout ? -0.6f : 5.f, 1e-5f);
      EXPECT_EQ(Cup(4).activeSelf(), !c.layout);
    }
  }
}

TEST_F(TurnState, LabelColourTable) {
  // The last two rows lie outside the five colours, one past the end and one negative, and both
  // fall back to red.
  const std::pair<int, const char*> cases[] = {
      {0, "<color=red>RED</color>"},     {1, "<color=green>GREEN</color>"},
      {2, "<color=blue>BLUE</color>"},   {3, "<color=yellow>YELLOW</color>"},
      {4, "<color=white>WHITE</color>"}, {5, "<color=red>RED</color>"},
      {-1, "<color=red>RED</color>"},
  };
  for (const auto& [answerBall, colour] : cases) {
    manager->answerBall = answerBall;
    manager->InitDescText();
    EXPECT_EQ(manager->descText->text, std::string("Find the ") + colour + " ball!");
  }
}

TEST_F(TurnState, StartOutsideWaitAndSecondPressDuringATurnStartNothing) {
  for (State state : {State::Next, State::Shuffle, State::Guess, State::Open, State::Item}) {
    SCOPED_TRACE(engine::EnumName(state));
    manager->SetState(state);
    // The routine count is compared as well as the state, because a second turn running beside the
    // first could leave the state reading the same.
    const std::size_t routines = engine().routines().Count();
    manager->OnClickGameStart();
    EXPECT_EQ(engine().routines().Count(), routines);
    EXPECT_EQ(manager->State(), state);
  }

  manager->SetState(State::Wait);
  manager->OnClickGameStart();
  ASSERT_EQ(manager->State(), State::Next);
  Step(10);
  const std::size_t routines = engine().routines().Count();
  manager->OnClickGameStart();
  EXPECT_EQ(engine().routines().Count(), routines);
  // Ten frames have already run, so Next lasts 90 in all; had the second press restarted the turn,
  // the full 90 would be needed again.
  EXPECT_EQ(StepUntil(State::Shuffle), 80) << "the one turn keeps its timing";
}

TEST_F(TurnState, TurnRefusesToStartWhenTheSceneLacksCupsOrBalls) {
  struct Case {
    const char* name;
    int cupCount, ballCount;
    int cupsKept, ballsKept;  // entries left in the lists
    // The default lets rows that clear no entry leave the sixth value out.
    int missingCup = -1;      // an entry cleared, or -1
  };
  // In the cleared-cup row both lists are long enough and just entry 1 is null, so comparing sizes
  // alone would let that turn start.
  const Case cases[] = {
      {"four cups for five", 5, 1, 4, 5},
      {"one ball for two", 3, 2, 5, 1},
      {"a cleared cup", 3, 1, 5, 5, 1},
      {"an empty manager", 3, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases cut down the manager's own lists, so copies are kept and put back before the next
    // row.
    auto cups = manager->cups;
    auto balls = manager->ball;
    manager->cupCount = c.cupCount;
    manager->ballCount = c.ballCount;
    manager->cups.resize(static_cast<std::size_t>(c.cupsKept));
    manager->ball.resize(static_cast<std::size_t>(c.ballsKept));
    if (c.missingCup >= 0) manager->cups[static_cast<std::size_t>(c.missingCup)] = nullptr;
    const std::size_t routines = engine().routines().Count();
    {
      // The inner scope limits the capture to this one press, so the count of one warning covers
      // nothing else.
      engine::ScopedLogCapture log;
      manager->OnClickGameStart();
      EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
      EXPECT_NE(log.Text().find("the turn does not start"), std::string::npos) << log.Text();
    }
    EXPECT_EQ(manager->State(), State::Wait);
    EXPECT_EQ(engine().routines().Count(), routines);
    manager->cups = cups;
    manager->ball = balls;
  }
  manager->cupCount = 5;
  manager->ballCount = 5;
  manager->OnClickGameStart();
  EXPECT_EQ(manager->State(), State::Next) << "five of each is enough for the largest counts";
}

TEST_F(TurnState, SelectOnlyInGuess) {
  for (State state : {State::Wait, State::Next, State::Shuffle, State::Open, State::Item}) {
    SCOPED_TRACE(engine::EnumName(state));
    manager->SetState(state);
    // The planted 0 differs from the cup picked next, so a pick that got through would show.
    manager->select = 0;
    manager->OnSelect(2);
    EXPECT_EQ(manager->select, 0);
    EXPECT_EQ(manager->State(), state);
  }
  manager->SetState(State::Guess);
  manager->OnSelect(2);
  EXPECT_EQ(manager->select, 2);
  EXPECT_EQ(manager->State(), State::Open);
}

TEST_F(TurnState, BestScoreIsWrittenOnlyWhenBeaten) {
  struct Case {
    std::optional<int> stored;
    int score;
    std::optional<int> after;  // none: no key written
  };
  const Case cases[] = {
      {std::nullopt, 0, std::nullopt},  // equal to the default 0
      {7, 5, 7},
      {7, 7, 7},
      {7, 9, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    // Clears the best left by the previous row, so the row with nothing stored really starts
    // without the key.
    prefs().DeleteAll();
    if (c.stored) prefs().SetInt("maxScore", *c.stored);
    manager->score = c.score;
    manager->GameOver();
    EXPECT_EQ(prefs().HasKey("maxScore"), c.after.has_value());
    // The fallback -1 is no score in the table, so a missing key cannot pass for a stored 0;
    // maxScore() itself answers 0 in that case.
    EXPECT_EQ(prefs().GetInt("maxScore", -1), c.after.value_or(-1));
    EXPECT_EQ(manager->maxScore(), c.after.value_or(0));
  }

  // A later game over in the same game (after a continue) raises it again.
  manager->score = 12;
  // Follows on from the last row, which left 9 stored, so 12 beats it.
  manager->GameOver();
  EXPECT_EQ(manager->maxScore(), 12);
}

TEST_F(TurnState, ResetRestoresTheStartingParametersButNotStateOrLayout) {
  // Each parameter is moved off its starting value, so the reset has to write every one of them to
  // pass.
  manager->cupCount = 5;
  manager->InitCupPosition();
  manager->speed = 1.5625f;
  manager->score = 40;
  manager->isContinue = true;
  manager->shakeStrength = 4;
  manager->ballCount = 3;
  manager->shuffleCount = 14;
  manager->SetState(State::Wait);

  manager->ResetGame();
  EXPECT_EQ(manager->speed, 1.f);
  EXPECT_EQ(manager->score, 0);
  EXPECT_FALSE(manager->isContinue);
  EXPECT_EQ(manager->shakeStrength, 0);
  EXPECT_EQ(manager->cupCount, 3);
  EXPECT_EQ(manager->ballCount, 1);
  EXPECT_EQ(manager->shuffleCount, 10);
  EXPECT_EQ(manager->State(), State::Wait);
  EXPECT_TRUE(Cup(4).activeSelf()) << "five cups stay laid out until the next turn";
  // 0.7 is the last slot of a five-cup row: the count is already 3, but the cups have not been
  // moved.
  EXPECT_NEAR(CupPosition(4).x, 0.7f, 1e-5f);

  // Starting the turn is what applies the reset count: the row is laid out for three cups and the
  // swap list rebuilt with 3 * 2 = 6 pairs.
  manager->OnClickGameStart();
  EXPECT_FALSE(Cup(3).activeSelf());
  EXPECT_FALSE(Cup(4).activeSelf());
  EXPECT_NEAR(CupPosition(2).x, 0.6f, 1e-5f);
  EXPECT_EQ(manager->swapList.size(), 6u);
}

}  // namespace
}  // namespace game_test
