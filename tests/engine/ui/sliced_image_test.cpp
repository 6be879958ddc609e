#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::DrawItem;
using engine::Image;

// A sliced image on a 64 x 64 texture, on a canvas scaled `scale` screen pixels a canvas unit,
// centred on the screen. Expected cuts are literal: screen-pixel offsets from the rect's
// bottom-left corner (left to right, bottom to top), and texture coordinates at the same cuts
// (v counted from the top of the texture, so it falls as the rows rise).
struct SliceCase {
  const char* name;
  glm::vec2 size;  // canvas units
  float scale;
  glm::vec4 spriteRect;  // texture pixels, origin top-left; zero size: the whole texture
  glm::vec4 border;      // left, bottom, right, top in texture pixels
  float xs[4];
  float ys[4];
  float us[4];
  float vs[4];
};

const SliceCase kSliceCases[] = {
    // Every border different, so a left/right or top/bottom mix-up shows.
    {"LargeRect",
     {100, 80},
     2.f,
     {0, 0, 0, 0},
     {8, 16, 24, 4},
     {0, 16, 152, 200},
     {0, 32, 152, 160},
     {0, 8 / 64.f, 40 / 64.f, 1},
     {1, 48 / 64.f, 4 / 64.f, 0}},
    // 40 x 20 pixels against borders of 16 + 48 across and 32 + 8 up: both pairs shrink in
    // proportion, and the centre column and row have no size.
    {"RectSmallerThanTheBorders",
     {20, 10},
     2.f,
     {0, 0, 0, 0},
     {8, 16, 24, 4},
     {0, 10, 10, 40},
     {0, 16, 16, 20},
     {0, 8 / 64.f, 40 / 64.f, 1},
     {1, 48 / 64.f, 4 / 64.f, 0}},
    {"ZeroBorderIsOneQuad",
     {100, 80},
     2.f,
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     {0, 0, 200, 200},
     {0, 0, 160, 160},
     {0, 0, 1, 1},
     {1, 1, 0, 0}},
    {"LeftBorderOnly",
     {100, 80},
     1.f,
     {0, 0, 0, 0},
     {8, 0, 0, 0},
     {0, 8, 100, 100},
     {0, 0, 80, 80},
     {0, 8 / 64.f, 1, 1},
     {1, 1, 0, 0}},
    // A region of the texture: 32 x 48 pixels from (16, 8), top-left origin.
    {"AtlasRegion",
     {50, 50},
     1.f,
     {16, 8, 32, 48},
     {4, 8, 4, 8},
     {0, 4, 46, 50},
     {0, 8, 42, 50},
     {16 / 64.f, 20 / 64.f, 44 / 64.f, 48 / 64.f},
     {56 / 64.f, 48 / 64.f, 16 / 64.f, 8 / 64.f}},
};

void PrintTo(const SliceCase& c, std::ostream* out) {
  *out << c.name;
}

class SlicedImage : public ui_test::UiTest, public ::testing::WithParamInterface<SliceCase> {};

TEST_P(SlicedImage, CutsTheRectAndTextureAtTheBorders) {
  const SliceCase& c = GetParam();
  engine::Texture texture(64, 64);
  engine::Sprite sprite;
  sprite.texture = &texture;
  sprite.rect = c.spriteRect;
  sprite.border = c.border;
  engine::SceneObject* canvas = MakeCanvas("canvas");
  canvas->GetComponent<engine::Canvas>()->scaleFactor = c.scale;
  Image* image = MakeImage("image", canvas, {0, 0}, c.size);
  image->sprite = &sprite;
  image->imageType = Image::ImageType::Sliced;
  image->color = {0.5f, 1.f, 1.f, 1.f};
  Step();

  engine::DrawList list;
  ui.CollectOverlay(list);
  const glm::vec2 origin = glm::vec2(360, 640) - c.size * c.scale * 0.5f;
  std::size_t next = 0;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      if (c.xs[column + 1] <= c.xs[column] || c.ys[row + 1] <= c.ys[row]) continue;
      SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(column));
      ASSERT_LT(next, list.items.size());
      const DrawItem& part = list.items[next++];
      const glm::vec2 low = origin + glm::vec2(c.xs[column], c.ys[row]);
      const glm::vec2 high = origin + glm::vec2(c.xs[column + 1], c.ys[row + 1]);
      const glm::vec2 expected[4] = {low, {low.x, high.y}, high, {high.x, low.y}};
      for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(part.corners[i].x, expected[i].x, 1e-3f) << "corner " << i;
        EXPECT_NEAR(part.corners[i].y, expected[i].y, 1e-3f) << "corner " << i;
      }
      EXPECT_NEAR(part.uv.x, c.us[column], 1e-5f);
      EXPECT_NEAR(part.uv.z, c.us[column + 1], 1e-5f);
      EXPECT_NEAR(part.uv.y, c.vs[row + 1], 1e-5f);  // v0 at the top of the part
      EXPECT_NEAR(part.uv.w, c.vs[row], 1e-5f);
      EXPECT_EQ(part.texture, &texture);
      EXPECT_EQ(part.color, (engine::Color{0.5f, 1.f, 1.f, 1.f}));
    }
  }
  EXPECT_EQ(next, list.items.size()) << "parts beyond the expected ones";
}

INSTANTIATE_TEST_SUITE_P(Cases, SlicedImage, ::testing::ValuesIn(kSliceCases),
                         [](const auto& param) { return std::string(param.param.name); });

class SlicedImageShapes : public ui_test::UiTest {};

TEST_F(SlicedImageShapes, FollowsATurnedRect) {
  engine::Texture texture(64, 64);
  engine::Sprite sprite;
  sprite.texture = &texture;
  sprite.border = glm::vec4(16.f);
  engine::SceneObject* canvas = MakeCanvas("canvas");
  Image* image = MakeImage("image", canvas, {0, 0}, {100, 60});
  image->sprite = &sprite;
  image->imageType = Image::ImageType::Sliced;
  image->transform().SetLocalEulerAngles({0.f, 0.f, 90.f});
  Step();

  engine::DrawList list;
  ui.CollectOverlay(list);
  ASSERT_EQ(list.items.size(), 9u);
  // Turned a quarter left, the rect's bottom-left corner is at the screen's lower right of
  // it, and its first (bottom-left) part runs 16 pixels up and 16 to the left from there.
  const DrawItem& first = list.items[0];
  EXPECT_NEAR(first.corners[0].x, 390.f, 1e-3f);
  EXPECT_NEAR(first.corners[0].y, 590.f, 1e-3f);
  EXPECT_NEAR(first.corners[2].x, 374.f, 1e-3f);
  EXPECT_NEAR(first.corners[2].y, 606.f, 1e-3f);
}

TEST_F(SlicedImageShapes, WithoutATextureIsOnePlainQuad) {
  engine::Sprite sprite;
  sprite.border = glm::vec4(16.f);
  engine::SceneObject* canvas = MakeCanvas("canvas");
  Image* bare = MakeImage("bare", canvas);
  bare->imageType = Image::ImageType::Sliced;
  Image* untextured = MakeImage("untextured", canvas);
  untextured->sprite = &sprite;
  untextured->imageType = Image::ImageType::Sliced;
  Step();

  engine::DrawList list;
  ui.CollectOverlay(list);
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_EQ(list.items[0].texture, nullptr);
  EXPECT_EQ(list.items[1].texture, nullptr);
}

}  // namespace
