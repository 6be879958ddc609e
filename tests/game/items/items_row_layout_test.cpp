// The owned-items bar's layout: however many icons, the rows stay inside the bar.
#include "game/items/items_row_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "game/register_types.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

// A screen box from a rect's world corners: x0, y0, x1, y1.
using Box = std::array<float, 4>;

// Corner 0 is taken as the lower left and corner 2 as the upper right, y growing upwards, so the
// box is exact only for an unrotated rect.
Box BoxOf(const engine::RectTransform& rect) {
  const auto corners = rect.GetWorldCorners();
  return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

// The slack widens the outer box, so an icon flush with the bar's edge still counts as inside
// after float rounding.
bool Inside(const Box& inner, const Box& outer) {
  constexpr float slack = 0.01f;
  return inner[0] >= outer[0] - slack && inner[1] >= outer[1] - slack &&
         inner[2] <= outer[2] + slack && inner[3] <= outer[3] + slack;
}

// Here the slack works the other way: boxes that only touch, or cross by less than 0.01, do not
// overlap.
bool Overlap(const Box& a, const Box& b) {
  constexpr float slack = 0.01f;
  return a[0] < b[2] - slack && b[0] < a[2] - slack && a[1] < b[3] - slack && b[1] < a[3] - slack;
}

// The game's bar: 656 x 88 canvas units, slots 80 wide and 84 tall, icons of 72.
class ItemsRowLayoutTest : public ui_test::UiTest, public ::testing::WithParamInterface<int> {
 protected:
  ItemsRowLayoutTest() {
    RegisterGameTypes();
    bar = MakeRect("Bar", MakeCanvas("Canvas"), {0.f, -400.f}, {656.f, 88.f});
    layout = bar->AddComponent<ItemsRowLayout>();
    layout->spacing = 80.f;
    layout->rowHeight = 84.f;
  }
  std::vector<engine::RectTransform*> AddIcons(int count) {
    std::vector<engine::RectTransform*> icons;
    for (int i = 0; i < count; ++i) {
      engine::RectTransform& icon = Rect(MakeRect("Icon", bar, {0.f, 0.f}, {72.f, 72.f}));
      // With anchor and pivot both at the left middle, anchoredPosition.x is the distance from the
      // bar's left edge to the icon's, which the slot checks below rely on.
      icon.SetAnchorMin({0.f, 0.5f});
      icon.SetAnchorMax({0.f, 0.5f});
      icon.SetPivot({0.f, 0.5f});
      icons.push_back(&icon);
    }
    return icons;
  }

  engine::SceneObject* bar = nullptr;
  ItemsRowLayout* layout = nullptr;
};

TEST_P(ItemsRowLayoutTest, IconsStayInsideTheBarWithoutOverlapping) {
  const int count = GetParam();
  const std::vector<engine::RectTransform*> icons = AddIcons(count);
  // The icons all start at one spot; a frame has to run before their corners show the layout's
  // work.
  Step();
  const Box barBox = BoxOf(Rect(bar));
  const ItemsRowLayout::Grid grid = layout->GridFor(count, 656.f, 88.f);
  const int shown = std::min(count, grid.across * grid.rows);
  EXPECT_GE(grid.scale, layout->minScale);
  // Eight full-size icons end at 7 * 80 + 72 = 632, within 656; a ninth would end at 712.
  if (count <= 8) {
    EXPECT_EQ(grid.scale, 1.f) << "a single row keeps the icons' own size";
  }
  for (int i = 0; i < count; ++i) {
    const Box box = BoxOf(*icons[static_cast<std::size_t>(i)]);
    // When the grid holds fewer than count, the lowest indices drop out: with room for 81 of 82
    // icons, only icon 0 is outside.
    const bool newest = i >= count - shown;
    EXPECT_EQ(Inside(box, barBox), newest) << "icon " << i;
    if (!newest) {
      EXPECT_FALSE(Overlap(box, barBox)) << "an older icon is wholly out of the bar";
    }
    // Each pair of shown icons is compared once; how the older ones lie among themselves is not
    // checked.
    for (int j = 0; j < i && newest; ++j) {
      if (j >= count - shown) {
        EXPECT_FALSE(Overlap(box, BoxOf(*icons[static_cast<std::size_t>(j)])))
            << i << " over " << j;
      }
    }
  }
  // Reading order: the first shown icon is at the top left.
  const Box first = BoxOf(*icons[static_cast<std::size_t>(count - shown)]);
  for (int i = count - shown; i < count; ++i) {
    const Box box = BoxOf(*icons[static_cast<std::size_t>(i)]);
    EXPECT_GE(first[3] + 0.01f, box[3]);
    EXPECT_LE(first[0] - 0.01f, box[0]);
  }
}

// The layout is kept between frames: it must follow icons hidden, shown, added and moved away,
// and a new size of the bar.
TEST_F(ItemsRowLayoutTest, TheRowFollowsIconsHiddenShownAddedRemovedAndANewSize) {
  std::vector<engine::RectTransform*> icons = AddIcons(3);
  Step();
  const auto slotOf = [](const engine::RectTransform* icon) { return icon->anchoredPosition().x; };
  ASSERT_EQ(slotOf(icons[2]), 160.f);

  icons[0]->sceneObject().SetActive(false);
  Step();
  EXPECT_EQ(slotOf(icons[1]), 0.f) << "a hidden icon gives up its slot";
  EXPECT_EQ(slotOf(icons[2]), 80.f);

  icons[0]->sceneObject().SetActive(true);
  icons.push_back(AddIcons(1).front());
  Step();
  EXPECT_EQ(slotOf(icons[0]), 0.f) << "a shown icon takes its slot back";
  EXPECT_EQ(slotOf(icons[3]), 240.f) << "a new icon is laid out";

  // The icon stays in the vector but is no longer the bar's child, so from here icons[2] holds
  // slot 1 and icons[3] slot 2.
  icons[1]->SetParent(nullptr);
  Step();
  EXPECT_EQ(slotOf(icons[2]), 80.f) << "an icon moved away leaves the row";
  EXPECT_EQ(slotOf(icons[3]), 160.f);

  // Three full-size icons need 2 * 80 + 72 = 232 units, and two full-size rows need 168 of the 88
  // in height, hence the smaller scale. The third icon opens the second row at x 0.
  Rect(bar).SetSizeDelta({120.f, 88.f});
  Step();
  EXPECT_LT(icons[3]->localScale().x, 1.f) << "a narrower bar lays the icons out again";
  EXPECT_EQ(slotOf(icons[3]), 0.f) << "in two rows of two";
}

// 8 and 9 stand on either side of what one full-size row holds.
INSTANTIATE_TEST_SUITE_P(Counts, ItemsRowLayoutTest,
                         ::testing::Values(1, 8, 9, 20, 33, 60, 81, 82, 300));

}  // namespace
