// The committed game screen at several window shapes, a tall phone's among them: no control,
// text or item bubble stands over the table, in the wait screen, with an item explained and
// during the pick; the wait screen's controls and texts stay clear of the banner and of each
// other; the empty item bar's caption stays inside the bar; the item offer and the end popup fit
// the window, their controls clear of the banner; a wide window lays the wait screen
// out beside the table; the table stays on screen through a strong shake, and swapping cups stay
// below its back edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/items/empty_bar_caption.h"
#include "game/items/items_ui.h"
#include "game/items/own_item_ui.h"
#include "game/items/speech_bubble.h"
#include "sdk/ads/smart_banner.h"
#include "tests/game/game_world.h"

namespace game_test {
namespace {

// A screen box in pixels: x0, y0, x1, y1.
using Box = std::array<float, 4>;

bool Overlap(const Box& a, const Box& b) {
  return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

std::string Describe(const Box& box) {
  return "(" + std::to_string(box[0]) + ", " + std::to_string(box[1]) + ") - (" +
         std::to_string(box[2]) + ", " + std::to_string(box[3]) + ")";
}

class TableView : public GameWorldWithoutAds {
 protected:
  glm::vec3 OnScreen(const engine::SceneObject& object, glm::vec3 local) {
    return manager->camAssistant->Cam()->WorldToScreenPoint(
        object.transform().TransformPoint(local));
  }
  // A part of the table: its rim, whose top is the back edge, or its front edge. Both are
  // unit quads scaled to size.
  const engine::SceneObject& TablePart(const char* name) {
    const engine::SceneObject* table = engine().scenes().activeScene().FindRoot("Table");
    EXPECT_NE(table, nullptr);
    for (const auto& part : table->children()) {
      if (part->name == name) return *part;
    }
    ADD_FAILURE() << "no " << name;
    return *table;
  }
  float BackEdgeOnScreen() { return OnScreen(TablePart("Rim"), {0.f, 0.5f, 0.f}).y; }
  // The table seen through the game camera: the rim and the front edge.
  Box TableOnScreen() {
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const char* part : {"Rim", "Edge"}) {
      for (float x : {-0.5f, 0.5f}) {
        for (float y : {-0.5f, 0.5f}) {
          const glm::vec3 at = OnScreen(TablePart(part), {x, y, 0.f});
          box = {std::min(box[0], at.x), std::min(box[1], at.y), std::max(box[2], at.x),
                 std::max(box[3], at.y)};
        }
      }
    }
    return box;
  }
  // The top of the band the smart banner takes along the bottom of the screen, pixels.
  float BannerTop() { return sdk::SmartBannerHeight(engine().screen()); }
  // Steps until the turn reaches `wanted`, running `eachFrame` (none: skipped) after each step.
  void StepUntil(TrickeryManager::state wanted, const std::function<void()>& eachFrame = {}) {
    for (int frame = 0; frame < 6000 && manager->State() != wanted; ++frame) {
      Step();
      if (eachFrame) eachFrame();
    }
    ASSERT_EQ(manager->State(), wanted);
  }
};

class WindowShapes : public TableView, public ::testing::WithParamInterface<glm::ivec2> {
 protected:
  // Every shown control, picture and non-empty text under `root` stays on the screen, and no
  // control or text stands under the banner along its bottom.
  void ExpectOnScreen(const engine::SceneObject& root, const char* moment) {
    SCOPED_TRACE(moment);
    const Box screen{0.f, 0.f, static_cast<float>(GetParam().x), static_cast<float>(GetParam().y)};
    auto check = [&](const engine::Component& part, float floor) {
      const auto corners =
          static_cast<const engine::RectTransform&>(part.transform()).GetWorldCorners();
      const Box box{corners[0].x, corners[0].y, corners[2].x, corners[2].y};
      EXPECT_TRUE(box[0] >= -0.5f && box[1] >= floor - 0.5f && box[2] <= screen[2] + 0.5f &&
                  box[3] <= screen[3] + 0.5f)
          << part.sceneObject().name << " at " << Describe(box) << " leaves the screen";
    };
    const float banner = BannerTop();
    for (const engine::Selectable* control : root.GetComponentsInChildren<engine::Selectable>()) {
      check(*control, banner);
    }
    for (const engine::Image* picture : root.GetComponentsInChildren<engine::Image>()) {
      check(*picture, 0.f);
    }
    for (const engine::Text* text : root.GetComponentsInChildren<engine::Text>()) {
      if (!text->text.empty()) check(*text, banner);
    }
  }
  // No shown control or non-empty text of the game's canvas (START among them) stands under the
  // banner along the screen's bottom, nor do two controls overlap.
  void ExpectClearOfTheBanner(const char* moment) {
    SCOPED_TRACE(moment);
    const engine::SceneObject* canvas = engine().scenes().activeScene().FindRoot("Canvas");
    ASSERT_NE(canvas, nullptr);
    const float banner = BannerTop();
    const auto boxOf = [](const engine::Component& part) {
      const auto corners =
          static_cast<const engine::RectTransform&>(part.transform()).GetWorldCorners();
      return Box{corners[0].x, corners[0].y, corners[2].x, corners[2].y};
    };
    const auto controls = canvas->GetComponentsInChildren<engine::Selectable>();
    for (const engine::Selectable* control : controls) {
      const Box box = boxOf(*control);
      EXPECT_GE(box[1], banner - 0.5f)
          << control->sceneObject().name << " at " << Describe(box) << " under the banner";
      for (const engine::Selectable* other : controls) {
        if (other != control) {
          EXPECT_FALSE(Overlap(box, boxOf(*other)))
              << control->sceneObject().name << " over " << other->sceneObject().name;
        }
      }
    }
    for (const engine::Text* text : canvas->GetComponentsInChildren<engine::Text>()) {
      if (text->text.empty()) continue;
      const Box box = boxOf(*text);
      EXPECT_GE(box[1], banner - 0.5f)
          << text->sceneObject().name << " at " << Describe(box) << " under the banner";
    }
  }
  // Every shown control, every shown, non-empty text on the game's canvas and the item bubble
  // when open stay off the table and on the screen.
  void ExpectNothingOverTheTable(const char* moment) {
    SCOPED_TRACE(moment);
    const Box table = TableOnScreen();
    const Box screen{0.f, 0.f, static_cast<float>(GetParam().x), static_cast<float>(GetParam().y)};
    EXPECT_GE(table[0], 0.f);
    EXPECT_LE(table[2], screen[2]);
    const engine::SceneObject* canvas = engine().scenes().activeScene().FindRoot("Canvas");
    ASSERT_NE(canvas, nullptr);
    auto check = [&](const engine::Component& part) {
      const auto corners =
          static_cast<const engine::RectTransform&>(part.transform()).GetWorldCorners();
      const Box box{corners[0].x, corners[0].y, corners[2].x, corners[2].y};
      EXPECT_FALSE(Overlap(box, table)) << part.sceneObject().name << " at " << Describe(box)
                                        << " over the table at " << Describe(table);
      EXPECT_TRUE(box[0] >= -0.5f && box[1] >= -0.5f && box[2] <= screen[2] + 0.5f &&
                  box[3] <= screen[3] + 0.5f)
          << part.sceneObject().name << " at " << Describe(box) << " leaves the screen";
    };
    for (const engine::Selectable* control :
         canvas->GetComponentsInChildren<engine::Selectable>()) {
      check(*control);
    }
    for (const engine::Text* text : canvas->GetComponentsInChildren<engine::Text>()) {
      if (!text->text.empty()) check(*text);
    }
    if (manager->speechBubble->sceneObject().activeInHierarchy()) check(*manager->speechBubble);
  }
};

TEST_P(WindowShapes, NoControlOrTextStandsOverTheTable) {
  engine().screen().Resize(GetParam().x, GetParam().y);
  Step(3);
  ExpectNothingOverTheTable("waiting with an empty item bar");
  ExpectClearOfTheBanner("waiting with an empty item bar");
  manager->GetItem(ItemTypeEnum::Speed, 500);  // an icon in the bar
  Step(3);
  ExpectNothingOverTheTable("waiting");
  ExpectClearOfTheBanner("waiting");
  engine::Transform& icons = *manager->itemUI->contents;
  ASSERT_EQ(icons.childCount(), 1);
  manager->OnClickItem(icons.GetChild(0)->sceneObject().GetComponent<OwnItemUI>());
  Step(3);
  ExpectNothingOverTheTable("explaining an item");
  manager->OnDeSelectItem();
  manager->OnClickGameStart();
  StepUntil(TrickeryManager::state::Guess);
  ExpectNothingOverTheTable("picking");
}

// The empty item bar's caption lies inside the bar and shows only while no icon is there: from
// the first item taken until the bar is emptied for a new game.
TEST_P(WindowShapes, TheEmptyItemBarSaysWhatItIsForUntilTheFirstItem) {
  engine().screen().Resize(GetParam().x, GetParam().y);
  Step(3);
  const engine::SceneObject& bar = manager->itemUI->sceneObject();
  const auto* caption = bar.GetComponent<EmptyBarCaption>();
  ASSERT_NE(caption, nullptr);
  ASSERT_NE(caption->caption, nullptr);
  const auto boxOf = [](const engine::SceneObject& object) {
    const auto corners =
        static_cast<const engine::RectTransform&>(object.transform()).GetWorldCorners();
    return Box{corners[0].x, corners[0].y, corners[2].x, corners[2].y};
  };
  const Box barBox = boxOf(bar), captionBox = boxOf(*caption->caption);
  constexpr float kRounding = 0.01f;  // pixels a float's rounding may leave the bar by
  EXPECT_TRUE(captionBox[0] >= barBox[0] - kRounding && captionBox[1] >= barBox[1] - kRounding &&
              captionBox[2] <= barBox[2] + kRounding && captionBox[3] <= barBox[3] + kRounding)
      << "the caption at " << Describe(captionBox) << " outside the bar at " << Describe(barBox);
  EXPECT_TRUE(caption->caption->activeInHierarchy());
  manager->GetItem(ItemTypeEnum::Speed, 500);
  Step();
  EXPECT_FALSE(caption->caption->activeInHierarchy());
  manager->ResetGame();
  Step();
  EXPECT_TRUE(caption->caption->activeInHierarchy());
}

// The item offer and the end popup fit the window whole, a tall phone's too.
TEST_P(WindowShapes, TheOfferAndTheEndPopupStayOnScreen) {
  engine().screen().Resize(GetParam().x, GetParam().y);
  manager->InitSelectItem();
  manager->SetState(TrickeryManager::state::Item);
  Step(3);
  ASSERT_FALSE(manager->ItemUIs.empty());
  ExpectOnScreen(*manager->ItemUIs[0], "offering items");
  manager->GetItem(ItemTypeEnum::Speed, 500);
  manager->GameOver();
  Step(kSettleFrames);
  const Popup* end = popups->GetCurrentPopup();
  ASSERT_NE(end, nullptr);
  ExpectOnScreen(end->sceneObject(), "after a miss");
}

// A wide window lays the wait screen out beside the table, so its texts are drawn larger than
// a portrait column's would be; turned back to portrait, the column returns as it was made.
TEST_F(TableView, AWideWindowDrawsTheWaitScreenLargerBesideTheTable) {
  const engine::SceneObject* canvas = engine().scenes().activeScene().FindRoot("Canvas");
  ASSERT_NE(canvas, nullptr);
  const engine::Transform* start = canvas->transform().Find("WaitUI/StartButton/Label");
  const engine::Transform* board = canvas->transform().Find("WaitUI/LeaderBoard");
  ASSERT_NE(start, nullptr);
  ASSERT_NE(board, nullptr);
  const auto drawnSize = [&] {
    return start->sceneObject().GetComponent<engine::Text>()->fontSize * start->lossyScale().y;
  };
  const auto middle = [](const engine::Transform& part) {
    const auto corners = static_cast<const engine::RectTransform&>(part).GetWorldCorners();
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
  };
  Step(3);
  const glm::vec2 madeAt = middle(*board);
  struct Shape {
    int width, height;
    float startLabelPixels;  // 50 canvas units at the canvas's scale
  };
  for (const Shape shape : {Shape{1280, 720, 36.f}, Shape{1920, 1080, 54.f},
                            Shape{1024, 768, 38.4f}, Shape{720, 1280, 50.f}}) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    engine().screen().Resize(shape.width, shape.height);
    Step(3);
    EXPECT_NEAR(drawnSize(), shape.startLabelPixels, 0.01f);
    const Box table = TableOnScreen();
    const bool wide = shape.width > shape.height;
    if (wide) {
      EXPECT_LT(middle(*board).x, table[0]) << "LEADERBOARD left of the table";
      EXPECT_GT(middle(*start->parent()).x, table[2]) << "START right of the table";
    } else {
      EXPECT_EQ(middle(*board), madeAt);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapes,
                         ::testing::Values(glm::ivec2(720, 1280), glm::ivec2(360, 640),
                                           glm::ivec2(1280, 720), glm::ivec2(1920, 1080),
                                           glm::ivec2(800, 800), glm::ivec2(720, 1600),
                                           glm::ivec2(1024, 768), glm::ivec2(1440, 900),
                                           glm::ivec2(1000, 900), glm::ivec2(1024, 1024)),
                         [](const auto& shape) {
                           return std::to_string(shape.param.x) + "x" +
                                  std::to_string(shape.param.y);
                         });

// A shake far stronger than a game reaches still moves the camera, but never so far that a
// corner of the table leaves the window.
TEST_F(TableView, AStrongShakeKeepsTheWholeTableOnScreen) {
  manager->shakeStrength = 40;
  manager->OnClickGameStart();
  StepUntil(TrickeryManager::state::Shuffle);
  const glm::vec3 rest = manager->camAssistant->rotation;
  float largestTurn = 0.f;
  StepUntil(TrickeryManager::state::Guess, [&] {
    const Box table = TableOnScreen();
    EXPECT_TRUE(table[0] >= 0.f && table[1] >= 0.f && table[2] <= 720.f && table[3] <= 1280.f)
        << "the table at " << Describe(table);
    const glm::vec3 turn = manager->camAssistant->transform().localEulerAngles() - rest;
    for (int axis = 0; axis < 3; ++axis) {
      const float d = std::fmod(std::abs(turn[axis]), 360.f);
      largestTurn = std::max(largestTurn, std::min(d, 360.f - d));
    }
  });
  EXPECT_GT(largestTurn, 0.2f) << "the camera still shakes";
}

// The cup that passes behind the other in a swap stays below the table's back edge.
TEST_F(TableView, SwappingCupsStayBelowTheTablesBackEdge) {
  manager->cupCount = 5;
  manager->OnClickGameStart();
  StepUntil(TrickeryManager::state::Shuffle);
  float closest = 1e9f;
  StepUntil(TrickeryManager::state::Guess, [&] {
    const float back = BackEdgeOnScreen();
    for (const auto& cup : manager->cups) {
      if (!cup->activeInHierarchy()) continue;
      // The cup's top: the top of its tap target, a little above the body's rim.
      const float top = OnScreen(*cup, {0.f, 0.355f, 0.f}).y;
      EXPECT_LT(top, back) << cup->name;
      closest = std::min(closest, back - top);
    }
  });
  EXPECT_LT(closest, 60.f) << "the swaps were seen near the back edge";
}

}  // namespace
}  // namespace game_test
