/*
 * Checks a scrolling list that lays out a slot for every entry but keeps only a few pooled views,
 * re-binding them as the content moves. A test makes a view template, builds the list with
 * MakeList, fills it with SetContent, then moves the content and compares slots, view indices and
 * content position. Slots are centres measured from the content's top left corner, so y falls
 * going down, while raising the content's y brings later entries into sight. Recycling and the
 * snap advance with frames, so most movements go through MoveContent, which also steps one frame.
 */
#include "presentation/scroll/dynamic_content_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/presentation/scroll/scroll_fixture.h"

namespace scroll_test {

ENGINE_DEFINE_TYPE(CountingView, DynamicContent<int>) {}
ENGINE_DEFINE_TYPE(OpenPanel, DynamicContentPanel<int>) {}

namespace {

using Layout = ScrollTest;
using Recycling = ScrollTest;
using Snapping = ScrollTest;
using Focus = ScrollTest;
using SizeChanges = ScrollTest;

// One layout and its expected geometry. In the first case entry 0's centre lies at 10 padding + 50
// half height = 60 below the top, each further entry is 100 + 5 lower, and the content is 10 + 3 *
// 100 + 2 * 5 + 10 = 330 high.
struct SlotCase {
  const char* what;
  DynamicArrangeType arrange;
  glm::vec2 viewport;
  glm::vec2 item;
  // The order is left, right, top, bottom.
  RectOffset padding;
  float spacing;
  // Such an item takes its own length plus one spacing before entry 0: 100 + 5 moves the first
  // vertical slot from -60 to -165 and lengthens the content from 330 to 435.
  bool withFirst;  // a first item of the item's size
  std::vector<glm::vec2> slots;
  glm::vec2 contentSize;
};

TEST_F(Layout, SlotsAndContentSize) {
  const SlotCase cases[] = {
      {"vertical",
       DynamicArrangeType::Vertical,
       {400, 250},
       {400, 100},
       {0, 0, 10, 10},
       5,
       false,
       {{200, -60}, {200, -165}, {200, -270}},
       {400, 330}},
      {"horizontal",
       DynamicArrangeType::Horizontal,
       {250, 300},
       {100, 300},
       {10, 10, 0, 0},
       5,
       false,
       {{60, -150}, {165, -150}, {270, -150}},
       {330, 300}},
      {"vertical after a first item, which is followed by spacing",
       DynamicArrangeType::Vertical,
       {400, 250},
       {400, 100},
       {0, 0, 10, 10},
       5,
       true,
       {{200, -165}, {200, -270}, {200, -375}},
       {400, 435}},
      {"horizontal after a first item",
       DynamicArrangeType::Horizontal,
       {250, 300},
       {100, 300},
       {10, 10, 0, 0},
       5,
       true,
       {{165, -150}, {270, -150}, {375, -150}},
       {435, 300}},
  };
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.what);
    CountingView* view = MakeViewTemplate(c.item);
    engine::RectTransform* first = c.withFirst ? MakeFixedTemplate("First", c.item) : nullptr;
    // Every case builds a new list, and `panel` then points to that one.
    MakeList(c.viewport, [&](OpenPanel& p) {
      p.arrangeType = c.arrange;
      p.padding = c.padding;
      p.spacing = c.spacing;
      p.firstItemPrefab = first;
    });
    panel->SetContent(Numbers(3), view);
    ASSERT_EQ(panel->itemRectBuffer.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(panel->itemRectBuffer[i].position, c.slots[i]) << "slot " << i;
      EXPECT_EQ(panel->itemRectBuffer[i].size, c.item);
      // The buffer holds the computed slots; the views have to be placed and sized to match them,
      // not merely recorded.
      EXPECT_EQ(panel->childItems[i]->RT->anchoredPosition(), c.slots[i]);
      EXPECT_EQ(panel->childItems[i]->RT->rect().size, c.item);
    }
    EXPECT_EQ(Content().rect().size, c.contentSize);
    if (first) {
      ASSERT_NE(panel->FirstItem(), nullptr);
      EXPECT_EQ(panel->FirstItem()->rect().size, c.item);
    }
  }
}

// Two whole entries of 100 fit into 250, and two spare views cover the partly visible ones at the
// edges: 2 + 2 = 4. With fewer entries than that, there is one view for each.
TEST_F(Layout, ViewCountIsWhatFitsPlusTwoAtMostTheEntries) {
  const struct {
    int entries;
    int views;
  } cases[] = {{100, 4}, {3, 3}, {1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries);
    CountingView* view = MakeViewTemplate({400, 100});
    MakeList({400, 250}, [](OpenPanel& p) { p.spacing = 5.f; });
    panel->SetContent(Numbers(c.entries), view);
    EXPECT_EQ(panel->ShowItemCount(), c.views);
    EXPECT_EQ(panel->childItems.size(), static_cast<std::size_t>(c.views));
    EXPECT_EQ(panel->LastView().Data(), c.views - 1);
  }
}

TEST_F(Layout, FillSizeAndOneInScreenStretchEveryEntry) {
  CountingView* view = MakeViewTemplate({100, 100});
  MakeList({400, 250}, [](OpenPanel& p) {
    p.fillSize = true;
    p.onlyOneInScreen = true;
    p.padding = {20, 30, 0, 0};
  });
  panel->SetContent(Numbers(10), view);
  // The width is the viewport's less the side padding, 400 - 20 - 30 = 350. The height is the
  // whole viewport, whatever the template's own 100 x 100.
  for (const auto& slot : panel->itemRectBuffer)
    EXPECT_EQ(slot.size, glm::vec2(350, 250));
  EXPECT_EQ(panel->ShowItemCount(), 3);  // 250 / 250 + 2
}

TEST_F(Layout, FirstAndLastItemsFrameTheEntries) {
  CountingView* view = MakeViewTemplate({400, 100});
  engine::RectTransform* first = MakeFixedTemplate("First", {400, 40});
  engine::RectTransform* last = MakeFixedTemplate("Last", {200, 60});
  MakeList({400, 250}, [&](OpenPanel& p) {
    p.spacing = 5.f;
    p.firstItemPrefab = first;
    p.lastItemPrefab = last;
    p.fillSize = true;
  });
  panel->SetContent(Numbers(3), view);
  // The first item spans 0..40 and is followed by 5 of spacing, so entry 0 spans 45..145 with its
  // centre at 95.
  EXPECT_EQ(panel->FirstItem()->anchoredPosition(), glm::vec2(200, -20));
  EXPECT_EQ(panel->itemRectBuffer[0].position, glm::vec2(200, -95));
  // Entry 2 is two steps of 105 below entry 0. From its centre the last item's centre is half an
  // entry (50), the spacing (5) and half its own height (30) further down: 390 below the top.
  EXPECT_EQ(panel->LastItem()->anchoredPosition(), glm::vec2(200, -95 - 210 - 50 - 30 - 5));
  EXPECT_EQ(panel->LastItem()->rect().size, glm::vec2(400, 60));  // fillSize widens it
  EXPECT_EQ(Content().rect().size.y, 50.f + 305.f + 5.f + 60.f);

  // A second SetContent hands the old fixed items back and takes them from the pool again.
  panel->SetContent(Numbers(2), view);
  // Two views and two fixed items are out. A higher count would mean that the earlier ones were
  // not handed back.
  EXPECT_EQ(ObjectGenerator::Instance()->currentActivatedObjects.size(), 2u + 2u);
  EXPECT_EQ(panel->LastItem()->transform().parent(), &Content());
  EXPECT_EQ(panel->LastItem()->anchoredPosition(), glm::vec2(200, -200 - 50 - 30 - 5));
}

// An empty list returns early in effect: the four views go back to the pool, but content size and
// position keep their last values, which is what lets a refilled list resume at the same scroll.
TEST_F(Layout, NoDataHandsTheViewsBackAndLeavesTheRest) {
  CountingView* view = MakeViewTemplate({400, 100});
  MakeList({400, 250}, [](OpenPanel&) {});
  panel->SetContent(Numbers(10), view);
  MoveContent({0, 120});
  const glm::vec2 size = Content().rect().size;
  const glm::vec2 position = ContentPosition();
  auto* pool = ObjectGenerator::Instance();
  EXPECT_EQ(pool->currentActivatedObjects.size(), 4u);
  panel->SetContent({}, view);
  EXPECT_TRUE(panel->childItems.empty());
  EXPECT_TRUE(pool->currentActivatedObjects.empty());
  EXPECT_EQ(Content().rect().size, size);
  EXPECT_EQ(ContentPosition(), position);
  // Filled again, the list reuses the parked views and keeps its scroll.
  panel->SetContent(Numbers(10), view);
  EXPECT_EQ(pool->currentActivatedObjects.size(), 4u);
  EXPECT_EQ(ContentPosition(), position);
}

TEST_F(Layout, OutOfRangeIndicesAreIgnored) {
  CountingView* view = MakeViewTemplate({400, 100});
  MakeList({400, 250}, [](OpenPanel&) {});
  panel->FocusItem(0);  // before any content
  EXPECT_EQ(panel->GetItemBufferSize(0), glm::vec2(0, 0));
  panel->SetContent(Numbers(5), view);
  const glm::vec2 position = ContentPosition();
  // With five entries the valid indices are 0..4, so 5 is the first one past the end and -1 the
  // last one before the start.
  for (int index : {-1, 5, 99}) {
    panel->FocusItem(index);
    panel->ChangeItemSize(index, {1, 1});
    panel->StartSnap(index);
    EXPECT_EQ(panel->GetItemBufferSize(index), glm::vec2(0, 0));
  }
  EXPECT_EQ(ContentPosition(), position);
  EXPECT_FALSE(panel->IsSnaping());
  // The last valid index still answers, so the zero sizes above come from the range check and not
  // from an empty buffer.
  EXPECT_EQ(panel->GetItemBufferSize(4), glm::vec2(400, 100));
}

// ---- recycling -----------------------------------------------------------------------------

class HundredEntries : public ScrollTest {
 protected:
  // Entries are 100 high with 5 between them, so entry n spans n * 105 to n * 105 + 100 below the
  // content's top. The closing Step gives the list a frame at rest before a test moves the
  // content.
  HundredEntries() {
    view = MakeViewTemplate({400, 100});
    MakeList({400, 250}, [](OpenPanel& p) { p.spacing = 5.f; });
    panel->SetContent(Numbers(100), view);
    Step();
  }
  // Checks what must hold after any recycling: views are ordered by entry without gaps, stay
  // within 0..99, and stand on their entry's slot. Numbers() makes each value equal to its index,
  // so a view that moved without getting new data shows up as a mismatch.
  void ExpectConsecutive() {
    const std::vector<int> indices = panel->Indices();
    for (std::size_t i = 0; i < indices.size(); ++i) {
      EXPECT_EQ(indices[i], indices[0] + static_cast<int>(i));
      EXPECT_GE(indices[i], 0);
      EXPECT_LE(indices[i], 99);
      EXPECT_EQ(panel->View(i).Data(), indices[i]);
      EXPECT_EQ(panel->childItems[i]->RT->anchoredPosition(),
                panel->itemRectBuffer[static_cast<std::size_t>(indices[i])].position);
    }
  }
  CountingView* view = nullptr;
};

TEST_F(HundredEntries, TheTopViewOnceOutOfSightShowsTheEntryAfterTheLast) {
  EXPECT_EQ(panel->Indices(), (std::vector<int>{0, 1, 2, 3}));
  MoveContent({0, 99});  // entry 0 still shows one unit
  EXPECT_EQ(panel->Indices(), (std::vector<int>{0, 1, 2, 3}));
  MoveContent({0, 1});  // its bottom touches the top edge: out of sight
  // The view that left at the top is re-bound to entry 4 and becomes the last of childItems, so
  // the order of the views still follows the entries.
  EXPECT_EQ(panel->Indices(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(panel->LastView().shown, 4);
  ExpectConsecutive();
}

// The content is 100 * 100 + 99 * 5 = 10495 high. 400 frames of 40 move it 16000, and 800 frames
// back end as far before the start; the scroll view's unrestricted movement leaves these positions
// as they are. The views must stop at 96..99 and 0..3 instead of taking indices outside the data.
TEST_F(HundredEntries, ViewsStayWithinTheEntriesAtBothEnds) {
  for (int frame = 0; frame < 400; ++frame)
    MoveContent({0, 40});  // far past the end
  EXPECT_EQ(panel->Indices(), (std::vector<int>{96, 97, 98, 99}));
  ExpectConsecutive();
  for (int frame = 0; frame < 800; ++frame)
    MoveContent({0, -40});  // far before the start
  EXPECT_EQ(panel->Indices(), (std::vector<int>{0, 1, 2, 3}));
  ExpectConsecutive();
}

// 50 steps of 105 bring entry 50's top exactly to the viewport's top. Entry 49 ended 5 units
// earlier, so it is out of sight. Moving each view by a single entry in the frame would not reach
// this far.
TEST_F(HundredEntries, AJumpOfManyScreensRebindsInOneFrame) {
  MoveContent({0, 105.f * 50});
  EXPECT_EQ(panel->Indices(), (std::vector<int>{50, 51, 52, 53}));
  ExpectConsecutive();
}

// The five small steps add 0.45, taking the content to 100.4, beyond entry 0's end at 100. Its
// view still stays because each frame moved only 0.09; the next frame's 0.2 passes the threshold
// and the pending re-bind happens.
TEST_F(HundredEntries, MovementUnderATenthOfAUnitAFrameRecyclesNothing) {
  MoveContent({0, 99.95f});  // entry 0 still shows a twentieth of a unit
  for (int frame = 0; frame < 5; ++frame)
    MoveContent({0, 0.09f});  // now out of sight
  EXPECT_NEAR(panel->Velocity(), 0.09f, 1e-3f);
  EXPECT_EQ(panel->Indices().front(), 0);
  MoveContent({0, 0.2f});
  EXPECT_EQ(panel->Indices().front(), 1);
}

TEST_F(HundredEntries, VelocityIsUnitsAFrameTowardsLaterEntries) {
  MoveContent({0, 7});
  EXPECT_FLOAT_EQ(panel->Velocity(), 7.f);
  MoveContent({0, -3});
  EXPECT_FLOAT_EQ(panel->Velocity(), -3.f);
  Step();
  EXPECT_EQ(panel->Velocity(), 0.f);
}

// ---- snapping, shrinking and focus -----------------------------------------------------------

class SnappingList : public HundredEntries {
 protected:
  // Snapping is switched on after the list is built, and the content starts 300 down, away from
  // both ends, so that a snap can centre an entry.
  SnappingList() {
    panel->isSnap = true;
    MoveContent({0, 300});  // entries 2..5 or so in sight
  }
  // Drag and Release call the list's handlers directly with empty event data. The content does not
  // follow them; a test moves it separately.
  void Drag() { panel->OnBeginDrag({}); }
  void Release() { panel->OnEndDrag({}); }
};

TEST_F(SnappingList, ASlowMovementAfterADragSnapsTheMostCentredEntryEasingOut) {
  Drag();
  MoveContent({0, 12});
  Release();
  MoveContent({0, 1.5f});  // slow enough: the snap starts this frame
  ASSERT_TRUE(panel->IsSnaping());
  ASSERT_EQ(panel->snapped.size(), 1u);
  // The viewport's centre is 438.5 below the content's top; entry 4 spans 420..520.
  EXPECT_EQ(panel->snapped[0], 4);
  const float start = ContentPosition().y;
  // A content y equal to the slot's distance from the top puts the slot's centre on the viewport's
  // centre, since the content's position is measured from there. For entry 4 that is 4 * 105 + 50
  // = 470.
  const float goal = -panel->itemRectBuffer[4].position.y;
  Step(12);  // 0.2 s of 0.4: three quarters of the way
  // Halfway through the time, easing out has covered 1 - 0.5 * 0.5 = 0.75 of the distance; a
  // linear movement would be at 0.5.
  EXPECT_NEAR(ContentPosition().y, start + (goal - start) * 0.75f, 0.5f);
  Step(12);
  EXPECT_NEAR(ContentPosition().y, goal, 0.5f);
  Step(2);
  EXPECT_FALSE(panel->IsSnaping());
  EXPECT_EQ(panel->snapped.size(), 1u);  // no second snap without another drag
}

// Releasing only arms the snap. It waits through frames without movement and through fast ones,
// and starts in the first frame that moves slowly, in either direction.
TEST_F(SnappingList, ReleasingAStillContentSnapsOnlyOnceItMovesSlowly) {
  Drag();
  Release();
  Step(5);
  EXPECT_FALSE(panel->IsSnaping());
  MoveContent({0, 30});  // too fast
  EXPECT_FALSE(panel->IsSnaping());
  MoveContent({0, -2});  // 2 a frame is slow enough
  EXPECT_TRUE(panel->IsSnaping());
}

TEST_F(SnappingList, ANewDragStopsASnapWhereItIs) {
  Drag();
  Release();
  MoveContent({0, 1});
  ASSERT_TRUE(panel->IsSnaping());
  Step(3);
  // Beginning a drag both cancels the running snap and leaves the content where it was; the 30
  // frames are longer than the whole snap, so a surviving one would show.
  Drag();
  const glm::vec2 stopped = ContentPosition();
  Step(30);
  EXPECT_FALSE(panel->IsSnaping());
  EXPECT_EQ(ContentPosition(), stopped);
}

TEST_F(SnappingList, WithoutSnappingOnNothingSnaps) {
  panel->isSnap = false;
  Drag();
  Release();
  MoveContent({0, 1});
  EXPECT_FALSE(panel->IsSnaping());
}

// Sends real pointer input through the canvas, unlike the tests that call the drag handlers. The
// pointer goes down at the centre of the 720 x 1280 canvas, where the scroll view lies, and moves
// 200 in ten steps.
TEST_F(Snapping, DragsReachTheScrollViewThroughTheList) {
  CountingView* view = MakeViewTemplate({400, 100});
  MakeList({400, 250}, [](OpenPanel& p) { p.spacing = 5.f; });
  panel->SetContent(Numbers(100), view);
  Step();
  const glm::vec2 before = ContentPosition();
  const glm::vec2 centre(360, 640);
  engine().input().PushPointerDown(centre);
  Step();
  for (int i = 1; i <= 10; ++i) {
    engine().input().PushPointerMove(centre + glm::vec2(0, 20.f * static_cast<float>(i)));
    Step();
  }
  engine().input().PushPointerUp(centre + glm::vec2(0, 200));
  Step();
  EXPECT_FALSE(scroll->dragging());
  // The drag starts once the pointer has moved the threshold; the content follows from there.
  EXPECT_GT(ContentPosition().y - before.y, 150.f);
  // The start threshold makes the content lag behind the pointer, and inertia is off, so it cannot
  // go beyond 200. Anywhere between 150 and 200, entry 0 (ending at 100) is gone while entry 1
  // (ending at 205) still shows.
  EXPECT_LE(ContentPosition().y - before.y, 200.f);
  EXPECT_EQ(panel->Indices().front(), 1);  // entry 0 went out of sight and was re-bound
}

TEST_F(Snapping, ShrinkingScalesByDistanceFromTheCentre) {
  CountingView* view = MakeViewTemplate({400, 100});
  MakeList({400, 600}, [](OpenPanel& p) { p.shrinkScale = 0.8f; });
  panel->SetContent(Numbers(20), view);
  // Entry 0's centre is 50 below the content's top: with the top 100 below the viewport's top
  // it stands 150 above the centre.
  Content().SetLocalPosition({-200, 200, 0});
  // ShrinkItem is called without a frame in between, so no view is re-bound and childItems[0]
  // still shows entry 0. At 150 of the 300 units from centre to edge, half of the 0.2 shrink
  // applies: 1 - 0.1 = 0.9.
  panel->ShrinkItem();
  EXPECT_NEAR(panel->childItems[0]->transform().localScale().x, 0.9f, 1e-5f);
  // Entry 2 stands 50 below the centre: a sixth of the way to the edge.
  EXPECT_NEAR(panel->childItems[2]->transform().localScale().y, 1.f - 0.2f / 6.f, 1e-5f);
  Content().SetLocalPosition({-200, 1000, 0});
  panel->ShrinkItem();
  // Entry 0 now stands 950 above the centre, far past the edge, and the scale stops at
  // shrinkScale.
  EXPECT_NEAR(panel->childItems[0]->transform().localScale().z, 0.8f, 1e-5f);
}

// slotY is the entry's centre within the content, contentY the position expected after focusing
// it.
struct FocusCase {
  int index;
  float slotY;
  float contentY;
};

TEST_F(Focus, CentresTheEntryWithinTheContentsEnds) {
  CountingView* view = MakeViewTemplate({400, 100});
  MakeList({400, 600}, [](OpenPanel& p) { p.padding = {0, 0, 50, 50}; });
  panel->SetContent(Numbers(19), view);
  ASSERT_EQ(Content().rect().size.y, 2000.f);
  // Centring needs a content y of -slotY, limited to 300..1700: half the 600 viewport, and the
  // 2000 of content less that half. Entry 9 gets its 1000, entry 0 wants 100 and gets 300, entry
  // 18 wants 1900 and gets 1700.
  const FocusCase cases[] = {{9, -1000, 1000}, {0, -100, 300}, {18, -1900, 1700}};
  for (const FocusCase& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(panel->itemRectBuffer[static_cast<std::size_t>(c.index)].position.y, c.slotY);
    panel->FocusItem(c.index);
    EXPECT_EQ(ContentPosition(), glm::vec2(-200, c.contentY));
    // The jump may pass many entries, so after one frame the focused one must have a view.
    Step();
    const std::vector<int> indices = panel->Indices();
    EXPECT_TRUE(std::find(indices.begin(), indices.end(), c.index) != indices.end());
  }
}

TEST_F(Focus, AShortContentRestsAtItsStart) {
  CountingView* view = MakeViewTemplate({400, 100});
  MakeList({400, 600}, [](OpenPanel&) {});
  panel->SetContent(Numbers(3), view);
  for (int index : {0, 2}) {
    panel->FocusItem(index);
    // 300 of content in a 600 viewport turns the limits around: the end would give 300 - 300 = 0,
    // less than the start's 300. The start wins for every entry.
    EXPECT_EQ(ContentPosition(), glm::vec2(-200, 300));
  }
}

TEST_F(Focus, HorizontalFocusClampsToo) {
  CountingView* view = MakeViewTemplate({100, 300});
  MakeList({400, 300}, [](OpenPanel& p) { p.arrangeType = DynamicArrangeType::Horizontal; });
  panel->SetContent(Numbers(20), view);  // 2000 wide
  panel->FocusItem(10);                  // centre 1050
  // Horizontally the signs turn: later entries lie to the right, so the content moves to negative
  // x. The limits are -200, half the viewport, and 200 - 2000 = -1800; entry 19's centre at 1950
  // is held at the latter.
  EXPECT_EQ(ContentPosition(), glm::vec2(-1050, 150));
  panel->FocusItem(0);
  EXPECT_EQ(ContentPosition(), glm::vec2(-200, 150));
  panel->FocusItem(19);
  EXPECT_EQ(ContentPosition(), glm::vec2(200 - 2000, 150));
}

// ---- size changes --------------------------------------------------------------------------

TEST_F(SizeChanges, AViewThatGrowsPushesLaterEntriesAndKeepsItsTop) {
  CountingView* view = MakeViewTemplate({400, 100});
  MakeList({400, 600}, [](OpenPanel& p) { p.spacing = 5.f; });
  panel->SetContent(Numbers(10), view);
  const float height = Content().rect().size.y;
  const float top = panel->childItems[1]->RT->GetWorldCorners()[1].y;
  const float nextY = panel->itemRectBuffer[2].position.y;
  // The view's own rect is resized, as a view might do itself, and the list has to follow at once:
  // no frame passes before the checks. Entry 1 grows by 20 with its top fixed, so its centre drops
  // by 10 and everything after it by 20.
  panel->childItems[1]->RT->SetSizeDelta({400, 120});
  EXPECT_EQ(panel->itemRectBuffer[1].size, glm::vec2(400, 120));
  EXPECT_EQ(panel->childItems[1]->RT->GetWorldCorners()[1].y, top);
  EXPECT_EQ(panel->itemRectBuffer[2].position.y, nextY - 20);
  EXPECT_EQ(panel->childItems[2]->RT->anchoredPosition().y, nextY - 20);
  EXPECT_EQ(Content().rect().size.y, height + 20);
}

TEST_F(SizeChanges, ChangeItemSizeReflowsFromTheEntry) {
  CountingView* view = MakeViewTemplate({400, 100});
  MakeList({400, 600}, [](OpenPanel& p) { p.spacing = 5.f; });
  panel->SetContent(Numbers(10), view);
  panel->ChangeItemSize(3, {400, 200});
  EXPECT_EQ(panel->GetItemBufferSize(3), glm::vec2(400, 200));
  // Entry 3 begins at 3 * 105 = 315, so at 200 high its centre is at 415. Entry 4 then begins at
  // 315 + 200 + 5 = 520 and is centred at 570.
  EXPECT_EQ(panel->itemRectBuffer[3].position.y, -315.f - 100.f);
  EXPECT_EQ(panel->itemRectBuffer[4].position.y, -315.f - 205.f - 50.f);
  EXPECT_EQ(panel->childItems[3]->RT->rect().size.y, 200.f);
  EXPECT_EQ(Content().rect().size.y, 1045.f + 100.f);
}

// ---- nullable data ---------------------------------------------------------------------------

class TextView : public DynamicContent<std::shared_ptr<std::string>> {
  ENGINE_TYPE(TextView)

 public:
  int refreshes = 0;
  void Refresh() override { ++refreshes; }
};
ENGINE_DEFINE_TYPE(TextView, DynamicContent<std::shared_ptr<std::string>>) {}

// Data that can be null reaches the view but does not cause a refresh, so Refresh may use the
// pointer without checking it. The view is used alone here, without an engine or a list.
TEST(NullableData, AViewWithNoneIsNotRefreshed) {
  TextView view;
  view.SetData(nullptr, 0, nullptr);
  EXPECT_EQ(view.refreshes, 0);
  view.SetData(std::make_shared<std::string>("x"), 1, nullptr);
  EXPECT_EQ(view.refreshes, 1);
  EXPECT_EQ(view.Index(), 1);
}

}  // namespace
}  // namespace scroll_test
