/*
 * Tests a vertical scroll view by pushing pointer input, stepping frames and reading where the
 * content ends up. The fixture builds the view and counts its change events, and Fling plays a
 * whole drag on it. The tests cover drag distance, coasting after release, three movement types
 * for a pull past the end, and the normalized position, which runs from 1 at the top to 0 at the
 * bottom.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/scroll_rect.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::ScrollRect;

// A 200x200 viewport at the screen centre scrolling a 200x1000 column that starts with its
// top at the viewport's top. Content y 0 shows the top, 800 the bottom.
class ScrollRectTest : public ui_test::UiTest {
 protected:
  ScrollRectTest() {
    engine::SceneObject* canvas = MakeCanvas("canvas");
    engine::Image* view = MakeImage("viewport", canvas, {0, 0}, {200, 200});
    scroll = view->sceneObject().AddComponent<ScrollRect>();
    engine::SceneObject* contentObject = MakeRect("content", &view->sceneObject());
    content = &Rect(contentObject);
    // Anchor and pivot both at the top middle make anchored y the distance scrolled: the content
    // moves up as y grows, as far as 1000 - 200 = 800.
    content->SetAnchorMin({0.5f, 1.f});
    content->SetAnchorMax({0.5f, 1.f});
    content->SetPivot({0.5f, 1.f});
    content->SetSizeDelta({200, 1000});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    scroll->horizontal = false;
    scroll->onValueChanged.AddListener([this](glm::vec2 value) {
      ++changes;
      lastValue = value;
    });
    Step();
  }

  // Presses at the centre, moves up by `step` pixels a frame for `frames` frames, releases.
  void Fling(float step, int frames) {
    engine().input().PushPointerDown(FromCenter({0, 0}));
    Step();
    // One move per frame gives the view a steady speed to carry on with after the release.
    for (int i = 1; i <= frames; ++i) {
      engine().input().PushPointerMove(FromCenter({0, step * static_cast<float>(i)}));
      Step();
    }
    engine().input().PushPointerUp(FromCenter({0, step * static_cast<float>(frames)}));
    Step();
  }

  float y() const { return content->anchoredPosition().y; }

  ScrollRect* scroll;
  engine::RectTransform* content;
  int changes = 0;
  glm::vec2 lastValue{0.f};
};

TEST_F(ScrollRectTest, DragMovesContentFromWhereTheDragBegan) {
  scroll->inertia = false;
  Fling(20.f, 4);  // the drag begins at 20 (the threshold is 10) and ends at 80
  // 80 - 20: the distance covered before the drag began is not made up later.
  EXPECT_FLOAT_EQ(y(), 60.f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.f);
  EXPECT_GT(changes, 0);
  EXPECT_NEAR(lastValue.y, 1.f - 60.f / 800.f, 1e-5f);
}

TEST_F(ScrollRectTest, InertiaCarriesOnAndDecaysToRest) {
  Fling(20.f, 6);
  const float released = y();
  ASSERT_GT(scroll->velocity.y, 0.f);
  float previous = released;
  float previousSpeed = scroll->velocity.y;
  for (int i = 0; i < 10; ++i) {
    Step();
    EXPECT_GT(y(), previous);
    EXPECT_LT(scroll->velocity.y, previousSpeed);
    previous = y();
    previousSpeed = scroll->velocity.y;
  }
  Step(600);
  // Exactly zero, so the decay has to end in a cut-off; shrinking by a factor alone could leave a
  // tiny remainder.
  EXPECT_EQ(scroll->velocity.y, 0.f);
  const float rest = y();
  Step();
  EXPECT_EQ(y(), rest);
  EXPECT_LE(rest, 800.f);
}

TEST_F(ScrollRectTest, ZeroedVelocityStopsAtOnce) {
  Fling(20.f, 6);
  ASSERT_GT(scroll->velocity.y, 0.f);
  scroll->velocity = glm::vec2(0.f);
  const float stopped = y();
  Step(5);
  EXPECT_EQ(y(), stopped);
}

TEST_F(ScrollRectTest, PullingPastTheEndDependsOnMovementType) {
  // Pulls down by 100 from the top: past the bound.
  auto pull = [this] {
    engine().input().PushPointerDown(FromCenter({0, 0}));
    Step();
    // Crosses the threshold and starts the drag at -20, so the next move pulls by -120 + 20 =
    // -100. Jumping straight to -120 would start the drag there and pull nothing.
    engine().input().PushPointerMove(FromCenter({0, -20}));
    Step();
    engine().input().PushPointerMove(FromCenter({0, -120}));
    Step();
  };

  scroll->movementType = ScrollRect::MovementType::Clamped;
  pull();
  EXPECT_EQ(y(), 0.f);
  engine().input().PushPointerUp(FromCenter({0, -120}));
  Step();

  scroll->movementType = ScrollRect::MovementType::Elastic;
  pull();
  EXPECT_LT(y(), 0.f);
  EXPECT_GT(y(), -100.f);  // resisted
  engine().input().PushPointerUp(FromCenter({0, -120}));
  Step(60);
  EXPECT_NEAR(y(), 0.f, 1e-3f);

  scroll->movementType = ScrollRect::MovementType::Unrestricted;
  pull();
  EXPECT_FLOAT_EQ(y(), -100.f);
}

TEST_F(ScrollRectTest, NormalizedPositionReadsAndMovesTheContent) {
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1.f);
  scroll->SetNormalizedPosition({0.f, 0.f});
  EXPECT_FLOAT_EQ(y(), 800.f);
  scroll->SetNormalizedPosition({0.f, 0.25f});
  // (1 - 0.25) * 800.
  EXPECT_FLOAT_EQ(y(), 600.f);
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0.25f);
  Step();
  // Two sets before one step raise a single event: the view reports per frame, not per call.
  EXPECT_EQ(changes, 1);
}

TEST_F(ScrollRectTest, ContentSmallerThanTheViewRestsAtItsPivot) {
  content->SetSizeDelta({200, 100});
  content->SetAnchoredPosition({0, 50});
  Step(60);
  EXPECT_NEAR(y(), 0.f, 1e-3f);  // back to the top
  // With nothing to scroll the value is 0, though the content rests at the top, where a longer one
  // reads 1.
  EXPECT_EQ(scroll->normalizedPosition().y, 0.f);
}

}  // namespace
