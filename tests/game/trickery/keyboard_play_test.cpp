// The game played from the keys alone, through the committed scene: keys become taps on what
// they press, so the same actions run as for a finger.
#include "game/trickery/keyboard_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/key_focus.h"
#include "engine/ui/rect_transform.h"
#include "tests/game/game_world.h"

namespace game_test {
namespace {

using State = TrickeryManager::state;

constexpr engine::Key kDigits[] = {engine::Key::Num1, engine::Key::Num2, engine::Key::Num3,
                                   engine::Key::Num4, engine::Key::Num5};

class KeyboardPlayTest : public GameWorld {
 protected:
  // One press and release, then a frame for the tap it pushed to land.
  void Press(engine::Key key) {
    engine().input().PushKeyDown(key);
    Step();
    engine().input().PushKeyUp(key);
    Step();
  }
  void StepUntil(State wanted) {
    for (int frame = 0; frame < 3000 && manager->State() != wanted; ++frame)
      Step();
    ASSERT_EQ(manager->State(), wanted);
  }
  int PlaceOf(int cup) {
    const std::vector<int> order = KeyboardPlay::CupsFromTheLeft(*manager);
    return static_cast<int>(std::find(order.begin(), order.end(), cup) - order.begin());
  }
  KeyboardPlay* keys() { return engine().scenes().FindFirstObjectOfType<KeyboardPlay>(); }
  // An image over the whole game canvas: UI under every point of the screen.
  engine::SceneObject* CoverTheScreenWithUi() {
    engine::SceneObject* canvas = engine().scenes().activeScene().FindRoot("Canvas");
    EXPECT_NE(canvas, nullptr);
    engine::SceneObject* cover = engine().scenes().activeScene().CreateObject(
        "Cover", std::make_unique<engine::RectTransform>());
    cover->transform().SetParent(&canvas->transform(), false);
    auto& rect = static_cast<engine::RectTransform&>(cover->transform());
    rect.SetAnchorMin({0.f, 0.f});
    rect.SetAnchorMax({1.f, 1.f});
    rect.SetSizeDelta({0.f, 0.f});
    cover->AddComponent<engine::Image>();
    return cover;
  }
  // Starts a turn with Enter and steps to the pick.
  void StartToGuess() {
    Press(engine::Key::Enter);
    ASSERT_NE(manager->State(), State::Wait);
    StepUntil(State::Guess);
  }
  // Misses with the arrows and Enter, then waits for the end popup to settle.
  void MissWithArrows() {
    const int wrongPlace = PlaceOf(manager->answerCup) == 0 ? 1 : 0;
    Press(engine::Key::Right);
    for (int place = 0; place < wrongPlace; ++place)
      Press(engine::Key::Right);
    ASSERT_EQ(keys()->focusedPlace(), wrongPlace);
    Press(engine::Key::Enter);
    EXPECT_EQ(manager->State(), State::Open);
    EXPECT_NE(manager->select, manager->answerCup);
    StepUntil(State::Wait);
    Step(kSettleFrames);
    ASSERT_NE(dynamic_cast<EndPopup*>(popups->GetCurrentPopup()), nullptr);
  }
};

TEST_F(KeyboardPlayTest, AWholeGameByKeysAlone) {
  // Escape with no popup open does nothing on the game screen.
  Press(engine::Key::Escape);
  EXPECT_EQ(manager->State(), State::Wait);
  EXPECT_EQ(popups->GetCurrentPopup(), nullptr);

  StartToGuess();
  Press(kDigits[PlaceOf(manager->answerCup)]);
  EXPECT_EQ(manager->State(), State::Open);
  EXPECT_EQ(manager->select, manager->answerCup);
  StepUntil(State::Item);
  Press(engine::Key::Num2);
  EXPECT_EQ(manager->State(), State::Wait);

  StartToGuess();
  MissWithArrows();
  Press(engine::Key::Enter);  // the default: continue
  Step(kSettleFrames);
  EXPECT_TRUE(manager->isContinue);
  EXPECT_EQ(popups->GetCurrentPopup(), nullptr);

  StartToGuess();
  MissWithArrows();
  Press(engine::Key::Enter);  // continue is spent: give up is the default
  Step(kSettleFrames);
  EXPECT_FALSE(manager->isContinue);
  EXPECT_EQ(manager->score, 0);
  EXPECT_EQ(popups->GetCurrentPopup(), nullptr);

  // The leaderboard button is reached with Tab and pressed with Enter.
  auto* focus = engine().GetSystem<engine::KeyFocus>();
  for (int press = 0;
       press < 8 && !(focus->focused() && focus->focused()->sceneObject().name == "LeaderBoard");
       ++press) {
    Press(engine::Key::Tab);
  }
  ASSERT_NE(focus->focused(), nullptr);
  ASSERT_EQ(focus->focused()->sceneObject().name, "LeaderBoard");
  services->requests.clear();
  Press(engine::Key::Enter);
  Step(kSettleFrames);
  EXPECT_NE(std::find(services->requests.begin(), services->requests.end(), "ShowLeaderboard"),
            services->requests.end())
      << ::testing::PrintToString(services->requests);
}

TEST_F(KeyboardPlayTest, EveryDigitPicksTheCupInItsPlaceFromTheLeft) {
  manager->cupCount = 5;
  for (int place = 0; place < 5; ++place) {
    StartToGuess();
    const std::vector<int> order = KeyboardPlay::CupsFromTheLeft(*manager);
    ASSERT_EQ(order.size(), 5u);
    Press(kDigits[place]);
    EXPECT_EQ(manager->select, order[static_cast<std::size_t>(place)]) << "digit " << place + 1;
    EXPECT_EQ(manager->State(), State::Open);
    // Right or wrong, the turn ends; the next starts from Wait with five cups again.
    for (int frame = 0;
         frame < 600 && manager->State() != State::Item && !popups->GetCurrentPopup(); ++frame) {
      Step();
    }
    Step(kSettleFrames);
    popups->DeleteAllPopup();
    manager->SetState(State::Wait);
    manager->cupCount = 5;
  }
}

TEST_F(KeyboardPlayTest, OfferCardsByDigitOrArrowsAndEnter) {
  for (int how = 0; how < 2; ++how) {
    StartToGuess();
    Press(kDigits[PlaceOf(manager->answerCup)]);
    StepUntil(State::Item);
    const int before = manager->itemUI->contents->childCount();
    if (how == 0) {
      Press(engine::Key::Num3);
    } else {
      Press(engine::Key::Right);
      auto* focus = engine().GetSystem<engine::KeyFocus>();
      ASSERT_NE(focus->focused(), nullptr);
      EXPECT_NE(focus->focused()->sceneObject().GetComponent<SelectItemUI>(), nullptr);
      Press(engine::Key::Enter);
    }
    EXPECT_EQ(manager->State(), State::Wait);
    EXPECT_EQ(manager->itemUI->contents->childCount(), before + 1);
  }
}

TEST_F(KeyboardPlayTest, ATapOnUiOverACupDoesNotAlsoPickIt) {
  StartToGuess();
  const engine::Camera* camera = manager->camAssistant->Cam();
  const glm::vec2 cup = glm::vec2(
      camera->WorldToScreenPoint(manager->cups[0]->children().back()->transform().position()));
  engine::SceneObject* cover = CoverTheScreenWithUi();
  Step();
  engine().input().PushTap(cup);
  Step();
  EXPECT_EQ(manager->State(), State::Guess);

  engine::Destroy(cover);
  Step();
  engine().input().PushTap(cup);
  Step();
  EXPECT_EQ(manager->State(), State::Open);
}

// A cup's tap target is its body and a small margin in front of its base, on the screen below
// it; farther down, a tap picks nothing.
TEST_F(KeyboardPlayTest, ACupIsPickedByATapJustInFrontOfItsBase) {
  StartToGuess();
  const engine::Camera* camera = manager->camAssistant->Cam();
  const engine::Transform& cup = manager->cups[1]->transform();
  auto screenAt = [&](float below) {
    return glm::vec2(camera->WorldToScreenPoint(cup.TransformPoint({0.f, -below, 0.f})));
  };
  ASSERT_GT(screenAt(0.f).y, screenAt(0.06f).y) << "the base's front is lower on the screen";
  engine().input().PushTap(screenAt(0.2f));
  Step();
  EXPECT_EQ(manager->State(), State::Guess);
  engine().input().PushTap(screenAt(0.06f));
  Step();
  EXPECT_EQ(manager->State(), State::Open);
  EXPECT_EQ(manager->select, 1);
}

// While the player may pick, the cup under the mouse is tinted; not when UI lies over it, and
// not outside the pick.
TEST_F(KeyboardPlayTest, TheCupUnderTheMouseIsHighlightedUnlessUiCoversIt) {
  auto* play = keys();
  ASSERT_NE(play, nullptr);
  auto tintOf = [&](int cup) {
    return manager->cups[static_cast<std::size_t>(cup)]
        ->GetComponentsInChildren<engine::SpriteRenderer>()
        .front()
        ->color;
  };
  const engine::Camera* camera = manager->camAssistant->Cam();
  const glm::vec2 overCup2 = glm::vec2(
      camera->WorldToScreenPoint(manager->cups[2]->children().front()->transform().position()));
  engine().input().PushPointerMove(overCup2);
  Step();
  EXPECT_EQ(tintOf(2), engine::Color{}) << "no highlight while waiting";

  StartToGuess();
  engine().input().PushPointerMove(glm::vec2(
      camera->WorldToScreenPoint(manager->cups[2]->children().front()->transform().position())));
  Step();
  EXPECT_EQ(tintOf(2), play->hoverTint);
  EXPECT_EQ(tintOf(0), engine::Color{});

  CoverTheScreenWithUi();
  Step(2);
  EXPECT_EQ(tintOf(2), engine::Color{});
}

// The sprites under a cup are kept between frames; one added later takes the tint too, and
// one on an inactive object is left alone.
TEST_F(KeyboardPlayTest, TheHighlightReachesSpritesAddedUnderTheCupAndSkipsInactiveOnes) {
  auto* play = keys();
  ASSERT_NE(play, nullptr);
  const engine::Camera* camera = manager->camAssistant->Cam();
  engine::SceneObject& cup = *manager->cups[2];
  StartToGuess();
  engine().input().PushPointerMove(
      glm::vec2(camera->WorldToScreenPoint(cup.children().front()->transform().position())));
  Step();

  engine::Scene& scene = engine().scenes().activeScene();
  auto* added = scene.CreateObject("added glint")->AddComponent<engine::SpriteRenderer>();
  added->transform().SetParent(&cup.transform(), false);
  auto* hidden = scene.CreateObject("hidden glint")->AddComponent<engine::SpriteRenderer>();
  hidden->transform().SetParent(&cup.transform(), false);
  hidden->sceneObject().SetActive(false);
  const engine::Color own{0.1f, 0.2f, 0.3f, 1.f};
  hidden->color = own;
  Step();
  EXPECT_EQ(added->color, play->hoverTint);
  EXPECT_EQ(hidden->color, own);
}

// A minimised window pauses the engine; the program's frames then run no step at all.
TEST_F(KeyboardPlayTest, WhilePausedNoFrameAdvancesGameTimeOrTheTurn) {
  Press(engine::Key::Enter);
  Step(30);
  const State state = manager->State();
  const int frames = engine().time().frameCount();
  const double time = engine().time().time();
  engine().SetPaused(true);
  Step(600);
  EXPECT_EQ(engine().time().frameCount(), frames);
  EXPECT_EQ(engine().time().time(), time);
  EXPECT_EQ(manager->State(), state);
  engine().SetPaused(false);
  Step();
  EXPECT_EQ(engine().time().frameCount(), frames + 1);
}

}  // namespace
}  // namespace game_test
