// The committed game screen at several window shapes: no control or text stands over the
// table, in the wait screen and during the pick.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "engine/render/camera.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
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

class WindowShapes : public GameWorldWithoutAds, public ::testing::WithParamInterface<glm::ivec2> {
 protected:
  // The table's rim and front edge, in its own units, seen through the game camera.
  Box TableOnScreen() {
    const engine::SceneObject* table = engine().scenes().activeScene().FindRoot("Table");
    EXPECT_NE(table, nullptr);
    const engine::Camera* camera = manager->camAssistant->Cam();
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (float x : {-1.3f, 1.3f}) {
      for (float y : {-0.635f, 0.63f}) {
        const glm::vec3 at =
            camera->WorldToScreenPoint(table->transform().TransformPoint({x, y, 0.2f}));
        box = {std::min(box[0], at.x), std::min(box[1], at.y), std::max(box[2], at.x),
               std::max(box[3], at.y)};
      }
    }
    return box;
  }
  // Every shown control and every shown, non-empty text on the game's canvas stays off the
  // table and on the screen.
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
  }
};

TEST_P(WindowShapes, NoControlOrTextStandsOverTheTable) {
  engine().screen().Resize(GetParam().x, GetParam().y);
  manager->GetItem(ItemTypeEnum::Speed, 500);  // an icon in the bar
  Step(3);
  ExpectNothingOverTheTable("waiting");
  manager->OnClickGameStart();
  for (int frame = 0; frame < 3000 && manager->State() != TrickeryManager::state::Guess; ++frame)
    Step();
  ASSERT_EQ(manager->State(), TrickeryManager::state::Guess);
  ExpectNothingOverTheTable("picking");
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapes,
                         ::testing::Values(glm::ivec2(720, 1280), glm::ivec2(360, 640),
                                           glm::ivec2(1280, 720), glm::ivec2(1920, 1080),
                                           glm::ivec2(800, 800)),
                         [](const auto& shape) {
                           return std::to_string(shape.param.x) + "x" +
                                  std::to_string(shape.param.y);
                         });

}  // namespace
}  // namespace game_test
