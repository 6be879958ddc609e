/*
 * Tests how rectangular masks limit both drawing and touch. Each test builds a canvas of images,
 * steps the engine, then collects the overlay's draw list and looks items up by the red of their
 * colour. Nested masks are expected to narrow the clip box to their overlap, and items with no
 * part inside it to be missing from the list. The last test sends taps instead and reads the order
 * of events from a shared log.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/draw_list.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/pointer_log.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::DrawItem;

// Screen boxes as x, y, width, height from the bottom-left, as DrawItem::clip.
class RectMasks : public ui_test::UiTest {
 protected:
  engine::DrawList Collect() {
    engine::DrawList list;
    ui.CollectOverlay(list);
    return list;
  }
  // Red serves as an item's identity, so a test must give each image its own value; exact
  // comparison works because both sides come from the same literal. The pointer aims into the
  // list's storage and holds while that list lives unchanged. Null means no such item was drawn.
  static const DrawItem* ItemColoured(const engine::DrawList& list, float red) {
    for (const DrawItem& item : list.items) {
      if (item.color.r == red) return &item;
    }
    return nullptr;
  }
  // A mask of `size` at `center` (from its parent's centre), with a graphic of its own.
  engine::SceneObject* MakeMask(const std::string& name, engine::SceneObject* parent,
                                glm::vec2 center, glm::vec2 size, float red) {
    engine::Image* image = MakeImage(name, parent, center, size);
    image->color = {red, 1.f, 1.f, 1.f};
    // The mask shares the image's object, and its clip applies to that image too.
    image->sceneObject().AddComponent<engine::RectMask>();
    return &image->sceneObject();
  }
};

TEST_F(RectMasks, ItemsCarryTheClipOfEveryMaskAboveThemIntersected) {
  engine::SceneObject* canvas = MakeCanvas("canvas");
  MakeImage("free", canvas, {-300, 0})->color = {0.1f, 1, 1, 1};
  // Outer: 200 square on the screen centre, so (260, 540) to (460, 740).
  engine::SceneObject* outer = MakeMask("outer", canvas, {0, 0}, {200, 200}, 0.2f);
  MakeImage("inOuter", outer, {-50, -50}, {40, 40})->color = {0.3f, 1, 1, 1};
  // Inner: (390, 670) to (490, 770), of which the outer keeps up to (460, 740).
  engine::SceneObject* inner = MakeMask("inner", outer, {80, 80}, {100, 100}, 0.4f);
  MakeImage("inInner", inner, {0, 0}, {60, 60})->color = {0.5f, 1, 1, 1};
  auto* text = MakeRect("label", inner, {0, 0}, {60, 60})->AddComponent<engine::Text>();
  text->text = "clipped";
  Step();

  const engine::DrawList list = Collect();
  ASSERT_EQ(list.items.size(), 6u);
  const glm::vec4 outerBox(260, 540, 200, 200);
  // The overlap runs from the larger of the lower corners, (390, 670), to the smaller of the upper
  // ones, (460, 740), hence 70 by 70.
  const glm::vec4 shared(390, 670, 70, 70);
  struct Expected {
    float red;
    bool clipped;
    glm::vec4 clip;
  };
  for (const Expected& e :
       {Expected{0.1f, false, {}}, Expected{0.2f, true, outerBox}, Expected{0.3f, true, outerBox},
        Expected{0.4f, true, shared}, Expected{0.5f, true, shared}}) {
    SCOPED_TRACE(e.red);
    const DrawItem* item = ItemColoured(list, e.red);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->clipped, e.clipped);
    if (e.clipped) {
      EXPECT_EQ(item->clip, e.clip);
    }
  }
  const DrawItem& label = list.items.back();
  EXPECT_EQ(label.kind, DrawItem::Kind::Text);
  EXPECT_TRUE(label.clipped);
  EXPECT_EQ(label.clip, shared);
}

TEST_F(RectMasks, WhatLiesWhollyOutsideIsNotDrawnAndADisabledMaskClipsNothing) {
  engine::SceneObject* canvas = MakeCanvas("canvas");
  engine::SceneObject* mask = MakeMask("mask", canvas, {0, 0}, {200, 200}, 0.2f);
  // Spans y 920 to 960 while the mask ends at 740; the next one spans 720 to 760 and crosses that
  // edge, so it stays in the list.
  MakeImage("outside", mask, {0, 300}, {40, 40})->color = {0.3f, 1, 1, 1};
  MakeImage("astride", mask, {0, 100}, {40, 40})->color = {0.4f, 1, 1, 1};
  // Nested masks that share nothing leave nothing to draw.
  engine::SceneObject* apart = MakeMask("apart", mask, {0, 300}, {100, 100}, 0.5f);
  // Covers y 840 to 940, which overlaps its own mask (890 to 990) but not the outer one, so
  // checking the nearest mask alone would keep it.
  MakeImage("inApart", apart, {0, -50}, {100, 100})->color = {0.6f, 1, 1, 1};
  Step();

  engine::DrawList list = Collect();
  EXPECT_EQ(ItemColoured(list, 0.3f), nullptr);
  EXPECT_NE(ItemColoured(list, 0.4f), nullptr);
  EXPECT_EQ(ItemColoured(list, 0.5f), nullptr);
  EXPECT_EQ(ItemColoured(list, 0.6f), nullptr);

  // Both go off, as the inner mask would still clip its own subtree. Their images go on being
  // drawn, which makes five items.
  mask->GetComponent<engine::RectMask>()->SetEnabled(false);
  apart->GetComponent<engine::RectMask>()->SetEnabled(false);
  Step();
  list = Collect();
  ASSERT_EQ(list.items.size(), 5u);
  for (const DrawItem& item : list.items)
    EXPECT_FALSE(item.clipped);
}

TEST_F(RectMasks, ATurnedMaskClipsToTheUprightBoxAroundIt) {
  engine::SceneObject* canvas = MakeCanvas("canvas");
  engine::SceneObject* mask = MakeMask("mask", canvas, {0, 0}, {100, 100}, 0.2f);
  mask->transform().SetLocalEulerAngles({0.f, 0.f, 45.f});
  Step();
  const engine::DrawList list = Collect();
  const DrawItem& item = list.items.at(0);
  // Half the diagonal of a 100 square, about 70.71: turned by 45 degrees its corners point along
  // the axes, so the box is about 141.42 on a side.
  const float half = 50.f * std::sqrt(2.f);
  ASSERT_TRUE(item.clipped);
  EXPECT_NEAR(item.clip.x, 360.f - half, 1e-3f);
  EXPECT_NEAR(item.clip.y, 640.f - half, 1e-3f);
  EXPECT_NEAR(item.clip.z, 2.f * half, 1e-3f);
  EXPECT_NEAR(item.clip.w, 2.f * half, 1e-3f);
}

// A row hanging half out of its viewport, over a button the viewport does not cover.
TEST_F(RectMasks, TapsReachOnlyThePartOfARowInsideTheMask) {
  std::vector<std::string> log;
  engine::SceneObject* canvas = MakeCanvas("canvas");
  engine::Image* under = MakeImage("under", canvas, {0, 150}, {300, 100});
  under->sceneObject().AddComponent<ui_test::PointerLog>()->log = &log;
  engine::SceneObject* viewport = MakeMask("viewport", canvas, {0, 0}, {200, 200}, 0.2f);
  // Keeps the viewport's own image out of the hits, leaving the row and the button to answer.
  viewport->GetComponent<engine::Image>()->raycastTarget = false;
  engine::Image* row = MakeImage("row", viewport, {0, 100}, {200, 100});
  row->sceneObject().AddComponent<ui_test::PointerLog>()->log = &log;
  Step();

  // The viewport ends at y 740, the row spans 690 to 790 and the button 740 to 840. The first tap,
  // at 720, is on the row; the second, at 770, lies within both rects, and the mask decides.
  Tap(FromCenter({0, 80}));   // the row's half inside the viewport
  Tap(FromCenter({0, 130}));  // its half outside, over the button beneath
  EXPECT_EQ(log, (std::vector<std::string>{"row.down", "row.up", "row.click", "under.down",
                                           "under.up", "under.click"}));
  const auto hits = ui.RaycastAll(FromCenter({0, 130}));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].object, &under->sceneObject());
}

}  // namespace
