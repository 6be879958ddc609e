// The end popup in the committed game scene: continue, give-up, what closes it, and the
// leaderboard button.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/score/btn_leader_board.h"
#include "game/score/continued_note.h"
#include "game/score/end_popup.h"
#include "tests/game/game_world.h"

namespace game_test {
namespace {

using State = TrickeryManager::state;
using EndOfGame = GameWorld;
using EndOfGameWithoutAds = GameWorldWithoutAds;
using LeaderBoard = GameWorld;

// Plays a real turn to a miss instead of opening the popup directly, so the popup has to arrive
// through the turn's own flow. The score is planted before the start and must come out unchanged
// twice: as the popup's text and as the stored best.
TEST_F(EndOfGame, AWrongPickOpensItWithTheScoreAndAnEnabledContinue) {
  manager->score = 2300;
  manager->OnClickGameStart();
  // The bound makes a turn that never reaches the pick fail the assertion below instead of looping
  // for ever.
  for (int frame = 0; frame < 2000 && manager->State() != State::Guess; ++frame)
    Step();
  ASSERT_EQ(manager->State(), State::Guess);
  // One past the answer, wrapped by the cup count, is another cup still in play: with three cups,
  // answer 2 gives (2 + 1) % 3 = 0.
  manager->OnSelect((manager->answerCup + 1) % manager->cupCount);
  for (int frame = 0; frame < 2000 && !popups->GetCurrentPopup(); ++frame)
    Step();

  // The cast gives null both when no popup opened in time and when another kind did, so one
  // assertion covers both.
  auto* end = dynamic_cast<EndPopup*>(popups->GetCurrentPopup());
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->type, E_Popup::popClear);
  EXPECT_EQ(end->uiScore->text->text, "2300");
  EXPECT_TRUE(end->objFail_->adButton->interactable());
  EXPECT_EQ(manager->maxScore(), 2300);
}

// The int maximum shows up any arithmetic or conversion on the way to storage: adding to it
// overflows, and a detour through float would turn 2147483647 into 2147483648.
TEST_F(EndOfGame, TheLargestScoreIsStoredAsTheBestUnchanged) {
  manager->score = std::numeric_limits<int>::max();
  manager->GameOver();
  EXPECT_EQ(manager->maxScore(), std::numeric_limits<int>::max());
}

TEST_F(EndOfGame, ContinueSpendsTheContinueShowsTheAdAndKeepsTheGame) {
  // With no ad loaded the continue would still be spent and the popup closed, but the interstitial
  // count below would stay at 0.
  ASSERT_TRUE(manager->ad->isAdLoaded());
  manager->score = 1200;
  manager->GetItem(ItemTypeEnum::Speed, 0);
  EndPopup* end = OpenEndPopup();
  ASSERT_NE(end, nullptr);

  Tap(end->objFail_->adButton->sceneObject());

  EXPECT_TRUE(manager->isContinue);
  EXPECT_EQ(ads->interstitialsShown, 1);
  EXPECT_EQ(popups->GetCurrentPopup(), nullptr);
  EXPECT_EQ(manager->score, 1200);
  // The item collected above keeps its entry; a give-up would have emptied this list along with
  // the score.
  EXPECT_EQ(manager->itemUI->contents->childCount(), 1);

  EndPopup* again = OpenEndPopup();
  EXPECT_FALSE(again->objFail_->adButton->interactable());
  Tap(again->objFail_->adButton->sceneObject());
  EXPECT_EQ(popups->GetCurrentPopup(), again);  // a disabled continue does nothing
}

// A spent continue is dimmed and says so, in a colour that reads on the dimmed button; after a
// give-up the next game's continue reads as it did.
TEST_F(EndOfGame, ASpentContinueLooksAndSaysSpent) {
  EndPopup* end = OpenEndPopup();
  engine::Text& label = *end->objFail_->adLabel;
  // Text and colour are copied because `label` refers to the live object, and a later change would
  // show through the reference. The copies keep the unspent look for the comparison at the end.
  const std::string ready = label.text;
  const engine::Color readyColor = label.color;
  EXPECT_EQ(ready, "CONTINUE (AD)");
  Tap(end->objFail_->adButton->sceneObject());
  Step(kSettleFrames);

  EndPopup* again = OpenEndPopup();
  Step();
  EXPECT_EQ(again->objFail_->adLabel->text, "CONTINUE USED");
  EXPECT_EQ(again->objFail_->adLabel->color, again->objFail_->spentTextColor);
  const engine::Button& button = *again->objFail_->adButton;
  // Compared with the button's own disabled colour rather than a fixed value, so restyling the
  // button does not break the test.
  EXPECT_EQ(button.targetGraphic()->stateTint, button.disabledColor()) << "dimmed";

  // A give-up clears the spent continue, so the next popup must bring back both the wording and
  // the colour rather than carry over the spent look.
  Tap(again->objFail_->failButton->sceneObject());
  Step(kSettleFrames);
  EndPopup* next = OpenEndPopup();
  EXPECT_EQ(next->objFail_->adLabel->text, ready);
  EXPECT_EQ(next->objFail_->adLabel->color, readyColor);
}

// After a continue the wait screen's hint says "Continued!" until the next turn starts.
TEST_F(EndOfGameWithoutAds, AContinueShowsTheContinuedNoteUntilTheNextTurn) {
  auto* note = engine().scenes().FindFirstObjectOfType<ContinuedNote>();
  ASSERT_NE(note, nullptr);
  engine::Text* hint = note->label.Get();
  ASSERT_NE(hint, nullptr);
  // The scene's own wording is remembered, not spelled out, so the hint can be reworded without
  // touching this test.
  const std::string usual = hint->text;
  EndPopup* end = OpenEndPopup();
  // Opening the popup alone must not change the hint; only choosing to continue does.
  EXPECT_EQ(hint->text, usual);
  Tap(end->objFail_->adButton->sceneObject());
  Step(kSettleFrames);
  // Checked through the whole parent chain, since a note written to a hidden label would tell the
  // player nothing.
  EXPECT_TRUE(hint->sceneObject().activeInHierarchy());
  EXPECT_EQ(hint->text, "Continued!");
  // The turn is started and then put back to Wait by hand, without being played. A frame runs in
  // each state, so the note can notice that a turn began before the hint is read again.
  manager->OnClickGameStart();
  Step();
  manager->SetState(State::Wait);
  Step();
  EXPECT_EQ(hint->text, usual);
}

TEST_F(EndOfGameWithoutAds, ContinueWithoutAnAdClosesThePopupAndSpendsTheContinueAllTheSame) {
  EndPopup* end = OpenEndPopup();
  Tap(end->objFail_->adButton->sceneObject());
  EXPECT_TRUE(manager->isContinue);
  EXPECT_EQ(ads->interstitialsShown, 0);
  EXPECT_EQ(popups->GetCurrentPopup(), nullptr);
}

// A spent continue, a score and a collected item are planted first, so that the give-up has
// something to clear.
TEST_F(EndOfGame, GiveUpResetsTheGameAndTheNextMissMayContinueAgain) {
  manager->isContinue = true;
  manager->score = 5000;
  manager->GetItem(ItemTypeEnum::CupCount, 0);
  EndPopup* end = OpenEndPopup();

  Tap(end->objFail_->failButton->sceneObject());

  EXPECT_EQ(popups->GetCurrentPopup(), nullptr);
  EXPECT_EQ(manager->score, 0);
  EXPECT_EQ(manager->cupCount, 3);
  EXPECT_FALSE(manager->isContinue);
  EXPECT_EQ(manager->itemUI->contents->childCount(), 0);
  Step(kSettleFrames);
  // A second miss shows that the continue is given back in the popup's button too, not just in the
  // manager's flag.
  EXPECT_TRUE(OpenEndPopup()->objFail_->adButton->interactable());
}

TEST_F(EndOfGame, NeitherTheBackKeyNorABackdropTapClosesIt) {
  EndPopup* end = OpenEndPopup();
  // The key is down for one frame and released before the tap, so the two inputs are tried one
  // after the other.
  engine().input().PushKeyDown(engine::Key::Escape);
  Step();
  engine().input().PushKeyUp(engine::Key::Escape);
  engine().input().PushTap({10.f, 640.f});  // beside the popup, on its backdrop
  Step(kSettleFrames);
  EXPECT_EQ(popups->GetCurrentPopup(), end);
  EXPECT_FALSE(manager->isContinue);
}

// The counterpart of the test above: the same key does close a popup that allows it, so the end
// popup's staying open is not down to a key press that never arrives.
TEST_F(EndOfGame, TheBackKeyClosesATopPopupThatAllowsIt) {
  popups->Open(E_Popup::PopupAsk, nullptr);
  Step(kSettleFrames);
  engine().input().PushKeyDown(engine::Key::Escape);
  Step();
  EXPECT_EQ(popups->GetCurrentPopup(), nullptr);
}

// Bottom and top of a rect of the end popup, in screen pixels.
glm::vec2 SpanOf(EndPopup& end, const char* path) {
  // A path that is not found is reported as a failure but yields a zero span, so the test goes on
  // and its other measurements are still made.
  engine::Transform* found = end.transform().Find(path);
  if (!found) ADD_FAILURE() << path << " is not in the end popup";
  if (!found) return {0.f, 0.f};
  // The cast is unchecked, so the path must name an object with a RectTransform. Corner 0 lies on
  // the bottom edge and corner 2 on the top edge.
  const auto corners = static_cast<engine::RectTransform&>(*found).GetWorldCorners();
  return {corners[0].y, corners[2].y};
}

// The popup's margins and the gap over its buttons, with or without the NEW BEST! line: the
// hidden line leaves no empty band, and the popup stays centred.
struct EndPopupLayout {
  // All are distances in screen pixels except `middle`, which is the height of the panel's centre
  // on the screen.
  float top, gap, bottom, middle, height;
};

// In each span x is the bottom and y the top. A panel from 100 to 500 with a title whose top is at
// 480 gives top = 20, middle = 300 and height = 400.
EndPopupLayout LayoutOf(EndPopup& end) {
  const bool newBest = end.transform().Find("NewBest")->sceneObject().activeSelf();
  const glm::vec2 panel = SpanOf(end, "Panel");
  // The gap is measured from the lowest line on show; with NewBest hidden that is Bests.
  const glm::vec2 lastLine = SpanOf(end, newBest ? "NewBest" : "Bests");
  return {panel.y - SpanOf(end, "Title").y, lastLine.x - SpanOf(end, "Fail/Continue").y,
          SpanOf(end, "SaveReplay").x - panel.x, (panel.x + panel.y) * 0.5f, panel.y - panel.x};
}

TEST_F(EndOfGame, ReadsBalancedWithAndWithoutTheNewBestLine) {
  EndPopup* plain = OpenEndPopup();  // 0 beats no best
  ASSERT_NE(plain, nullptr);
  ASSERT_FALSE(plain->transform().Find("NewBest")->sceneObject().activeSelf());
  const EndPopupLayout without = LayoutOf(*plain);
  Tap(plain->objFail_->failButton->sceneObject());
  Step(kSettleFrames);

  manager->score = 800;
  EndPopup* best = OpenEndPopup();
  ASSERT_NE(best, nullptr);
  ASSERT_TRUE(best->transform().Find("NewBest")->sceneObject().activeSelf());
  const EndPopupLayout with = LayoutOf(*best);

  // The two forms are compared with each other, not with fixed pixels, so the popup may be
  // restyled as long as both keep the same margins. Half a pixel absorbs rounding.
  EXPECT_NEAR(without.top, with.top, 0.5f);
  EXPECT_NEAR(without.gap, with.gap, 0.5f) << "the buttons follow the last line shown";
  EXPECT_NEAR(without.bottom, with.bottom, 0.5f);
  EXPECT_NEAR(without.middle, with.middle, 0.5f);
  EXPECT_LT(without.height, with.height);
  EXPECT_GT(with.gap, 0.f);
  EXPECT_LE(without.gap, without.top) << "the buttons stand near the lines above them";

  // Opened again from the pool without a new best, the room is taken back.
  Tap(best->objFail_->failButton->sceneObject());
  Step(kSettleFrames);
  // The give-up put the score back to 0, which beats no best, so the line is hidden again.
  EndPopup* again = OpenEndPopup();
  ASSERT_NE(again, nullptr);
  EXPECT_NEAR(LayoutOf(*again).gap, without.gap, 0.5f);
  EXPECT_NEAR(LayoutOf(*again).height, without.height, 0.5f);
}

TEST_F(LeaderBoard, TheButtonSubmitsTheStoredBestNotTheRunningScore) {
  // Stored best and running score differ, so the number in the report tells which of the two was
  // read.
  prefs().SetInt("maxScore", 5000);
  manager->score = 9000;
  engine::SceneObject* button = nullptr;
  for (const auto& ui : manager->WaitUIs) {
    if (auto* found = ui->GetComponentInChildren<btnLeaderBoard>()) button = &found->sceneObject();
  }
  ASSERT_NE(button, nullptr);
  // Requests made before the tap are dropped, so an earlier report cannot satisfy the search
  // below.
  services->requests.clear();

  Tap(*button);
  Step(5);

  const std::string report = std::string("ReportScore ") + kLeaderboard + " 5000";
  EXPECT_NE(std::find(services->requests.begin(), services->requests.end(), report),
            services->requests.end())
      << ::testing::PrintToString(services->requests);
}

}  // namespace
}  // namespace game_test
