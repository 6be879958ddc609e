/*
 * Tests how a rect's place and size follow from its anchors, pivot, size delta and anchored
 * position, and how changes travel down to children. Most tests build a small parent and child,
 * set layout properties and read the result back straight away, without stepping a frame. Later
 * ones cover reparenting, cloning and the resize notice, which a small behaviour counts. The
 * screen resize test does step the engine, as it goes through a canvas.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/data/clone.h"
#include "engine/data/field_table.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {

// Counts the rect-resize notices its object gets.
class ResizeCounter : public engine::Behaviour {
  ENGINE_TYPE(ResizeCounter)

 public:
  // Starts at zero when the component is added, so resizes during the object's earlier setup are
  // not counted.
  int count = 0;

 protected:
  void OnRectResized() override { ++count; }
};

ENGINE_DEFINE_TYPE(ResizeCounter, engine::Behaviour) {}

}  // namespace ui_test

namespace {

using engine::RectTransform;
using ui_test::ResizeCounter;
using ui_test::UiTest;

class RectLayout : public UiTest {};

struct LayoutCase {
  const char* name;
  // Anchors are fractions of the parent's rect and span an anchor box. The rect's size is that box
  // plus sizeDelta, and anchoredPosition is the pivot's offset from the point at the pivot's
  // fraction of the box. For the top bar the box is 400 by 0 at y 100, so the size is 400 by 60,
  // and with the pivot on the top edge the rect runs from y 40 to 100.
  glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  // In the space of a 400x200 parent whose pivot is at its centre.
  glm::vec2 expectedMin, expectedMax;
};

const LayoutCase kLayoutCases[] = {
    {"centre anchors, centre pivot",
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {100, 50},
     {0, 0},
     {-50, -25},
     {50, 25}},
    {"centre anchors, corner pivot",
     {.5f, .5f},
     {.5f, .5f},
     {0, 0},
     {100, 50},
     {10, 20},
     {10, 20},
     {110, 70}},
    {"bottom-left anchor", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {5, 5}, {-195, -95}, {-95, -45}},
    {"top-right anchor", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}, {90, 40}, {190, 90}},
    {"full stretch with margins",
     {0, 0},
     {1, 1},
     {.5f, .5f},
     {-20, -40},
     {0, 0},
     {-190, -80},
     {190, 80}},
    {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 60}, {0, 0}, {-200, 40}, {200, 100}},
    {"stretch moved", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {10, 0}, {-190, -100}, {210, 100}},
    {"middle half", {.25f, .25f}, {.75f, .75f}, {.5f, .5f}, {0, 0}, {0, 0}, {-100, -50}, {100, 50}},
};

TEST_F(RectLayout, AnchorsPivotsAndStretchPlaceTheRect) {
  // The same cases under a parent pivoted at its corner: its rect starts at its origin, so
  // everything shifts by half the parent's size.
  for (const glm::vec2 parentPivot : {glm::vec2(.5f, .5f), glm::vec2(0.f, 0.f)}) {
    // Zero for the centred parent and (200, 100) for the corner one, where the first case starts
    // at (150, 75) instead of (-50, -25).
    const glm::vec2 shift = (glm::vec2(.5f) - parentPivot) * glm::vec2(400, 200);
    for (const LayoutCase& c : kLayoutCases) {
      SCOPED_TRACE(std::string(c.name) + (parentPivot.x == 0.f ? ", corner parent" : ""));
      engine::SceneObject* parent = MakeRect("parent", nullptr, {0, 0}, {400, 200});
      Rect(parent).SetPivot(parentPivot);
      engine::SceneObject* child = MakeRect("child", parent);
      RectTransform& r = Rect(child);
      r.SetAnchorMin(c.anchorMin);
      r.SetAnchorMax(c.anchorMax);
      r.SetPivot(c.pivot);
      r.SetSizeDelta(c.sizeDelta);
      r.SetAnchoredPosition(c.anchoredPosition);

      // rect() is measured from the child's own pivot, and localPosition places that pivot in the
      // parent, so their sum gives edges in the parent's space.
      const glm::vec2 local(r.localPosition());
      EXPECT_EQ(local + r.rect().min, c.expectedMin + shift);
      EXPECT_EQ(local + r.rect().max(), c.expectedMax + shift);
      EXPECT_EQ(r.anchoredPosition(), c.anchoredPosition);
    }
  }
}

TEST_F(RectLayout, OffsetsAreInsetsFromTheAnchorBox) {
  engine::SceneObject* parent = MakeRect("parent", nullptr, {0, 0}, {400, 200});
  RectTransform& r = Rect(MakeFullRect("child", parent));
  r.SetOffsetMin({10, 20});
  r.SetOffsetMax({-30, -40});
  EXPECT_EQ(r.offsetMin(), glm::vec2(10, 20));
  EXPECT_EQ(r.offsetMax(), glm::vec2(-30, -40));
  // 400 - 10 - 30 by 200 - 20 - 40: a positive min offset and a negative max offset both shrink
  // the rect.
  EXPECT_EQ(r.rect().size, glm::vec2(360, 140));
  EXPECT_EQ(glm::vec2(r.localPosition()) + r.rect().min, glm::vec2(-190, -80));

  // Setting one offset keeps the other edge where it was.
  r.SetOffsetMin({0, 0});
  EXPECT_EQ(r.offsetMax(), glm::vec2(-30, -40));
  // The parent's upper corner, (200, 100), less the kept inset of (30, 40).
  EXPECT_EQ(glm::vec2(r.localPosition()) + r.rect().max(), glm::vec2(170, 60));
}

TEST_F(RectLayout, MovingTheTransformMovesTheAnchoredPosition) {
  engine::SceneObject* parent = MakeRect("parent", nullptr, {0, 0}, {400, 200});
  RectTransform& r = Rect(MakeRect("child", parent, {10, 10}));
  r.SetLocalPosition(r.localPosition() + glm::vec3(5, -5, 0));  // as a transform tween does
  EXPECT_EQ(r.anchoredPosition(), glm::vec2(15, 5));
}

TEST_F(RectLayout, ParentResizeKeepsAnchoredPositionAndStretchesStretchedChildren) {
  engine::SceneObject* parent = MakeRect("parent", nullptr, {0, 0}, {400, 200});
  RectTransform& corner = Rect(MakeRect("corner", parent, {-10, -10}, {50, 50}));
  corner.SetAnchorMin({1, 1});
  corner.SetAnchorMax({1, 1});
  RectTransform& fill = Rect(MakeFullRect("fill", parent));
  engine::SceneObject* grandchild = MakeFullRect("grandchild", &fill.sceneObject());

  Rect(parent).SetSizeDelta({600, 300});
  EXPECT_EQ(corner.anchoredPosition(), glm::vec2(-10, -10));
  // The parent's top-right corner moves from (200, 100) to (300, 150), and the pivot stays 10 in
  // from it on both axes.
  EXPECT_EQ(glm::vec2(corner.localPosition()), glm::vec2(290, 140));
  EXPECT_EQ(fill.rect().size, glm::vec2(600, 300));
  // The resize has to pass through the stretched child to reach this one.
  EXPECT_EQ(Rect(grandchild).rect().size, glm::vec2(600, 300));
}

// A new pivot alone (same size) moves the rect's origin, and its children go with the rect.
TEST_F(RectLayout, ChildrenFollowAPivotChangeOfTheSameSize) {
  engine::SceneObject* parent = MakeRect("parent", nullptr, {0, 0}, {400, 200});
  engine::SceneObject* button = MakeRect("button", parent, {0, -20}, {100, 40});
  Rect(button).SetPivot({.5f, 1.f});
  engine::SceneObject* label = MakeFullRect("label", button);
  engine::SceneObject* corner = MakeRect("corner", button, {0, 0}, {10, 10});
  Rect(corner).SetAnchorMin({0, 0});
  Rect(corner).SetAnchorMax({0, 0});
  // The size stays 100 by 40, so a layout pass run on size changes alone would leave the children
  // behind.
  Rect(button).SetPivot({.5f, .5f});
  EXPECT_EQ(Rect(label).GetWorldCorners(), Rect(button).GetWorldCorners());
  // The 10 square is centred on the button's bottom-left corner, so its own corner sits 5 further
  // left and down.
  EXPECT_EQ(Rect(corner).GetWorldCorners()[0].x, Rect(button).GetWorldCorners()[0].x - 5.f);
  EXPECT_EQ(Rect(corner).GetWorldCorners()[0].y, Rect(button).GetWorldCorners()[0].y - 5.f);
}

TEST_F(RectLayout, NewParentKeepsAnchoredPositionUnlessWorldPositionStays) {
  engine::SceneObject* a = MakeRect("a", nullptr, {0, 0}, {400, 200});
  engine::SceneObject* b = MakeRect("b", nullptr, {1000, 0}, {200, 200});
  Rect(b).SetPivot({0, 0});
  RectTransform& child = Rect(MakeRect("child", a, {30, 40}));
  child.SetParent(&b->transform(), false);
  EXPECT_EQ(child.anchoredPosition(), glm::vec2(30, 40));
  // The new parent's pivot is its corner, so its centre lies at (100, 100) in its own space;
  // adding (30, 40) gives this.
  EXPECT_EQ(glm::vec2(child.localPosition()), glm::vec2(130, 140));

  const glm::vec3 world = child.position();
  // With the flag true the world position is kept, and the anchored position has to take up the
  // difference.
  child.SetParent(&a->transform(), true);
  EXPECT_EQ(child.position(), world);
}

TEST_F(RectLayout, CloneKeepsTheLayout) {
  engine::SceneObject* parent = MakeRect("parent", nullptr, {0, 0}, {400, 200});
  engine::SceneObject* panel = MakeRect("panel", parent, {20, 30}, {100, 60});
  Rect(panel).SetPivot({0, 1});
  MakeFullRect("inner", panel);

  engine::SceneObject* copy = engine::Instantiate(*panel, &parent->transform());
  EXPECT_EQ(Rect(copy).anchoredPosition(), glm::vec2(20, 30));
  EXPECT_EQ(Rect(copy).pivot(), glm::vec2(0, 1));
  EXPECT_EQ(copy->transform().localPosition(), panel->transform().localPosition());
  // The inner rect stretches over its parent, so this size shows the cloned child laid out against
  // the cloned panel.
  EXPECT_EQ(Rect(copy->children()[0].get()).rect().size, glm::vec2(100, 60));
}

}  // namespace

namespace {

class RectResizeNotice : public UiTest {};

TEST_F(RectResizeNotice, SentWhenTheSizeChangesAndOnlyThen) {
  engine::SceneObject* parent = MakeRect("parent", nullptr, {0, 0}, {400, 200});
  auto* parentCounter = parent->AddComponent<ResizeCounter>();
  auto* stretched = MakeFullRect("stretched", parent)->AddComponent<ResizeCounter>();
  auto* fixed = MakeRect("fixed", parent)->AddComponent<ResizeCounter>();

  Rect(parent).SetSizeDelta({500, 200});
  EXPECT_EQ(parentCounter->count, 1);
  EXPECT_EQ(stretched->count, 1);
  // Its anchors meet in one point, so the parent's width does not enter into its size.
  EXPECT_EQ(fixed->count, 0);

  // The same size again, a move and a pivot change: none alters the size, so the counts stay at
  // one.
  Rect(parent).SetSizeDelta({500, 200});
  Rect(parent).SetAnchoredPosition({50, 50});
  Rect(parent).SetPivot({0, 0});
  EXPECT_EQ(parentCounter->count, 1);
  EXPECT_EQ(stretched->count, 1);
}

TEST_F(RectResizeNotice, ScreenResizeReachesRootCanvasAndItsStretchedChildren) {
  engine::SceneObject* canvas = MakeCanvas("canvas");
  auto* canvasCounter = canvas->AddComponent<ResizeCounter>();
  auto* fill = MakeFullRect("fill", canvas)->AddComponent<ResizeCounter>();
  Step();
  // A step at an unchanged screen size sends nothing, so the counts of one below come from the
  // resize.
  EXPECT_EQ(canvasCounter->count, 0);

  engine().screen().Resize(1080, 1920);
  Step();
  EXPECT_EQ(canvasCounter->count, 1);
  EXPECT_EQ(fill->count, 1);
  EXPECT_EQ(Rect(fill->sceneObject().parent()).rect().size, glm::vec2(1080, 1920));
}

}  // namespace
