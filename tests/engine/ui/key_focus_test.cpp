#include "engine/ui/key_focus.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/readable_color.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using ::testing::ElementsAre;

// Four buttons on one canvas, read as two rows: A B on top, C D below; each click is logged.
class KeyFocusTest : public ui_test::UiTest {
 protected:
  KeyFocusTest() : keys(engine::AddKeyFocus(engine())) {
    canvas = MakeCanvas("Canvas");
    a = MakeButton("A", {-100.f, 100.f});
    b = MakeButton("B", {100.f, 100.f});
    c = MakeButton("C", {-100.f, -100.f});
    d = MakeButton("D", {100.f, -100.f});
    Step();
  }

  engine::Button* MakeButton(const std::string& name, glm::vec2 centre) {
    engine::Image* image = MakeImage(name, canvas, centre, {120.f, 80.f});
    auto* button = image->sceneObject().AddComponent<engine::Button>();
    button->onClick.AddListener([this, name] { clicks.push_back(name); });
    return button;
  }

  // One press and release of `key`, then a frame for a tap it pushed to land.
  void Press(engine::Key key) {
    engine().input().PushKeyDown(key);
    Step();
    engine().input().PushKeyUp(key);
    Step();
  }

  std::string Focused() const {
    return keys.focused() ? keys.focused()->sceneObject().name : "none";
  }

  engine::KeyFocus& keys;
  engine::SceneObject* canvas = nullptr;
  engine::Button *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(KeyFocusTest, TabAndArrowsWalkTheControlsInReadingOrderAndWrap) {
  std::vector<std::string> seen;
  for (engine::Key key :
       {engine::Key::Tab, engine::Key::Right, engine::Key::Tab, engine::Key::Right,
        engine::Key::Right, engine::Key::Left, engine::Key::Left}) {
    Press(key);
    seen.push_back(Focused());
  }
  EXPECT_THAT(seen, ElementsAre("A", "B", "C", "D", "A", "D", "C"));
  EXPECT_TRUE(clicks.empty());
}

TEST_F(KeyFocusTest, EnterPressesTheFocusedControlThroughATap) {
  Press(engine::Key::Tab);
  Press(engine::Key::Tab);
  Press(engine::Key::Enter);
  EXPECT_THAT(clicks, ElementsAre("B"));
  // The pointer went where a finger would have pressed.
  EXPECT_EQ(engine().input().mousePosition(), engine::ScreenCentre(b->sceneObject()));
  Press(engine::Key::Space);
  EXPECT_THAT(clicks, ElementsAre("B", "B"));
}

TEST_F(KeyFocusTest, WithNothingFocusedEnterPressesTheFirstReachableDefault) {
  Press(engine::Key::Enter);
  EXPECT_TRUE(clicks.empty());  // no default, nothing pressed

  c->isDefault = true;
  d->isDefault = true;
  Press(engine::Key::Enter);
  c->SetInteractable(false);
  Press(engine::Key::Enter);
  EXPECT_THAT(clicks, ElementsAre("C", "D"));
}

TEST_F(KeyFocusTest, ControlsCoveredOrOffAreNotReachable) {
  // A panel drawn over A and B takes their taps, so the keys skip them too.
  MakeImage("Cover", canvas, {0.f, 100.f}, {400.f, 100.f});
  c->SetInteractable(false);
  Step();
  std::vector<std::string> reachable;
  for (engine::Selectable* control : keys.ReachableControls()) {
    reachable.push_back(control->sceneObject().name);
  }
  EXPECT_THAT(reachable, ElementsAre("D"));

  Press(engine::Key::Tab);
  EXPECT_EQ(Focused(), "D");
  d->sceneObject().SetActive(false);
  Step();
  EXPECT_EQ(Focused(), "none");
}

TEST_F(KeyFocusTest, ArrowsLeftToTheGameMoveNoFocusAndAPointerPressDropsIt) {
  keys.arrowsMoveFocus = false;
  Press(engine::Key::Right);
  EXPECT_EQ(Focused(), "none");
  Press(engine::Key::Tab);
  EXPECT_EQ(Focused(), "A");
  Tap(ui_test::UiTest::FromCenter({300.f, 500.f}));
  EXPECT_EQ(Focused(), "none");
}

// The box around every item of `list` drawn in `color`.
std::pair<glm::vec2, glm::vec2> BoundsOf(const engine::DrawList& list, const engine::Color& color) {
  glm::vec2 min(1e9f), max(-1e9f);
  for (const engine::DrawItem& item : list.items) {
    if (item.color != color) continue;
    for (glm::vec2 corner : item.corners) {
      min = glm::min(min, corner);
      max = glm::max(max, corner);
    }
  }
  return {min, max};
}

TEST_F(KeyFocusTest, TheRingIsDrawnAroundTheFocusedControlOnly) {
  engine::DrawList list;
  keys.CollectOverlay(list);
  EXPECT_TRUE(list.items.empty());
  Press(engine::Key::Tab);
  keys.CollectOverlay(list);
  ASSERT_EQ(list.items.size(), 8u);
  // A is 120x80 around (260, 740); the ring lies just outside it, its bright line drawn over
  // the dark one with a dark edge left on either side.
  const float outer = keys.ringWidth + 2.f * keys.ringShadeWidth;
  const auto [shadeMin, shadeMax] = BoundsOf(list, keys.ringShadeColor);
  EXPECT_EQ(shadeMin, glm::vec2(200.f - outer, 700.f - outer));
  EXPECT_EQ(shadeMax, glm::vec2(320.f + outer, 780.f + outer));
  const auto [brightMin, brightMax] = BoundsOf(list, keys.ringColor);
  EXPECT_EQ(brightMin, shadeMin + glm::vec2(keys.ringShadeWidth));
  EXPECT_EQ(brightMax, shadeMax - glm::vec2(keys.ringShadeWidth));
}

// On each background the game draws controls on, one of the ring's two lines stands out from
// it by at least 3:1.
TEST_F(KeyFocusTest, TheRingStandsOutOnLightAndDarkBackgrounds) {
  const engine::Color backgrounds[] = {
      engine::Color::FromBytes(0xfd, 0xf3, 0xdf),  // the cream popup panels
      engine::Color::FromBytes(0xff, 0xd2, 0x7a),  // the offer's cards
      engine::Color::FromBytes(0x1b, 0x21, 0x39),  // the game's backdrop
      engine::Color::FromBytes(0x0f, 0x15, 0x29),  // the backdrop under the dimmed offer
      engine::Color::FromBytes(0x0e, 0x14, 0x28),  // the top bar
      engine::Color::FromBytes(0xff, 0xff, 0xff), engine::Color::FromBytes(0x00, 0x00, 0x00),
      engine::Color::FromBytes(0x80, 0x80, 0x80),
  };
  for (const engine::Color& background : backgrounds) {
    SCOPED_TRACE(::testing::Message()
                 << "background " << background.r << ' ' << background.g << ' ' << background.b);
    EXPECT_GE(std::max(engine::ContrastRatio(keys.ringColor, background),
                       engine::ContrastRatio(keys.ringShadeColor, background)),
              3.f);
  }
}

}  // namespace
