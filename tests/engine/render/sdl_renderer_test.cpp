#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture.h"
#include "tests/engine/render/upright_item.h"

// The SDL renderer drawing into a 200 x 100 surface in memory: no window, no video driver.
// Clips, shared edges and text tints.

namespace {

using engine::Color;
using engine::DrawItem;

struct Rgb {
  int r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

DrawItem Quad(glm::vec2 low, glm::vec2 high, Color color) {
  return render_test::UprightItem(low, high, color);
}

class SdlRendererDrawing : public ::testing::Test {
 protected:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 100;

  SdlRendererDrawing()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32)) {
    FreshRenderer();
    fonts_ = TTF_Init() == 0;
  }
  // A new renderer over the same surface, with nothing kept from what was drawn before.
  void FreshRenderer() {
    renderer_.reset();
    if (surface_) {
      if (SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface_))
        renderer_ = std::make_unique<engine::SdlRenderer>(sdl);
    }
  }
  ~SdlRendererDrawing() override {
    renderer_.reset();
    SDL_FreeSurface(surface_);
    if (fonts_) TTF_Quit();
  }

  // Draws over black and reads the picture back.
  void Draw(const engine::DrawList& list) {
    ASSERT_TRUE(renderer_) << SDL_GetError();
    renderer_->Draw({0.f, 0.f, 0.f, 1.f}, list);
    ASSERT_TRUE(renderer_->ReadPixels(picture_));
  }
  // Pixel (x, y) counted from the bottom-left, as draw items count.
  Rgb At(int x, int y) const {
    const std::size_t row = static_cast<std::size_t>(picture_.height - 1 - y);
    const std::uint8_t* p = &picture_.pixels[(row * picture_.width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  // Pixels in [x0, x1) x [y0, y1) where `lit` holds.
  template <class Test>
  int Count(int x0, int y0, int x1, int y1, Test lit) const {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x)
        count += lit(At(x, y)) ? 1 : 0;
    }
    return count;
  }

  engine::Texture picture_;
  bool fonts_ = false;

 private:
  SDL_Surface* surface_;
  std::unique_ptr<engine::SdlRenderer> renderer_;
};

// Each way a quad reaches SDL: a plain fill, a textured copy, and a turned quad as triangles.
struct ClipCase {
  const char* name;
  bool textured;
  bool turned;
};

void PrintTo(const ClipCase& c, std::ostream* out) {
  *out << c.name;
}

class ClippedQuads : public SdlRendererDrawing, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ClippedQuads, LeavePixelsOutsideTheClipUntouched) {
  engine::Texture white(4, 4);
  std::fill(white.pixels.begin(), white.pixels.end(), std::uint8_t{255});
  // One texel off white, far from the clip, keeps the textured case a copy: plain white is
  // drawn as a fill.
  white.pixels[1] = 254;
  // Covers the whole surface; clipped to x 50..110, y 20..60 from the bottom-left.
  DrawItem cover = Quad({-20, -20}, {220, 120}, {1.f, 1.f, 1.f, 1.f});
  if (GetParam().turned) {
    cover.corners[0] = {100, -150};
    cover.corners[1] = {-150, 50};
    cover.corners[2] = {100, 250};
    cover.corners[3] = {350, 50};
  }
  if (GetParam().textured) cover.texture = &white;
  cover.clipped = true;
  cover.clip = {50.f, 20.f, 60.f, 40.f};
  // Drawn after it without a clip: the clip must not outlive its item.
  const DrawItem after = Quad({150, 70}, {190, 90}, {0.f, 0.f, 1.f, 1.f});
  engine::DrawList list;
  list.items = {cover, after};
  Draw(list);

  const Rgb white3{255, 255, 255};
  const Rgb black{0, 0, 0};
  struct Probe {
    int x, y;
    Rgb expected;
  };
  for (const Probe& p :
       {Probe{50, 20, white3}, Probe{109, 59, white3}, Probe{80, 40, white3}, Probe{49, 40, black},
        Probe{110, 40, black}, Probe{80, 19, black}, Probe{80, 60, black}, Probe{5, 5, black},
        Probe{195, 95, black}, Probe{170, 80, Rgb{0, 0, 255}}}) {
    EXPECT_EQ(At(p.x, p.y), p.expected) << "at " << p.x << ", " << p.y;
  }
  EXPECT_EQ(Count(0, 0, kWidth, kHeight, [](Rgb c) { return c.g > 0; }), 60 * 40);
}

INSTANTIATE_TEST_SUITE_P(Paths, ClippedQuads,
                         ::testing::Values(ClipCase{"Fill", false, false},
                                           ClipCase{"Textured", true, false},
                                           ClipCase{"Turned", false, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SdlRendererDrawing, AClipOfNoWholePixelDrawsNothing) {
  DrawItem cover = Quad({0, 0}, {200, 100}, {1.f, 1.f, 1.f, 1.f});
  cover.clipped = true;
  cover.clip = {50.f, 20.f, 0.4f, 40.f};
  engine::DrawList list;
  list.items = {cover};
  Draw(list);
  EXPECT_EQ(Count(0, 0, kWidth, kHeight, [](Rgb c) { return c.r > 0; }), 0);
}

// Edges at fractions of a pixel, as a sliced image's parts have under a scaled canvas.
TEST_F(SdlRendererDrawing, QuadsSharingAnEdgeMeetWithoutAGap) {
  engine::Texture white(4, 4);
  std::fill(white.pixels.begin(), white.pixels.end(), std::uint8_t{255});
  engine::DrawList list;
  for (float x = 10.3f; x < 150.f; x += 13.45f) {
    DrawItem part = Quad({x, 10.6f}, {x + 13.45f, 30.4f}, {1.f, 1.f, 1.f, 1.f});
    part.texture = &white;
    list.items.push_back(part);
  }
  Draw(list);
  const auto unlit = [](Rgb c) { return c.r == 0; };
  EXPECT_EQ(Count(11, 11, 150, 30, unlit), 0);
}

class TextDrawing : public SdlRendererDrawing {
 protected:
  // Bold text filling a box over the whole surface, in runs of the given colours.
  static DrawItem Words(Color first, Color second, Color tint) {
    DrawItem text = Quad({0, 0}, {200, 100}, tint);
    text.kind = DrawItem::Kind::Text;
    text.runs = {{"MMMM ", first}, {"WWWW", second}};
    text.fontSize = 40.f;
    text.bold = true;
    text.alignment = engine::TextAnchor::MiddleCenter;
    return text;
  }
};

TEST_F(TextDrawing, RunColoursAreMultipliedByTheItemColour) {
  if (!fonts_) GTEST_SKIP() << "no font rendering: " << TTF_GetError();
  const Color white{1.f, 1.f, 1.f, 1.f};
  const Color green{0.f, 1.f, 0.f, 1.f};
  const Color red{1.f, 0.f, 0.f, 1.f};
  engine::DrawList list;
  list.items = {Words(white, green, white)};
  Draw(list);
  const int greenOnly = Count(0, 0, kWidth, kHeight, [](Rgb c) { return c.g > 128 && c.r < 64; });
  ASSERT_GT(greenOnly, 100) << "the green run is drawn green under a white tint";

  // Under a red tint the white run turns red and the green one black.
  list.items = {Words(white, green, red)};
  Draw(list);
  EXPECT_GT(Count(0, 0, kWidth, kHeight, [](Rgb c) { return c.r > 128; }), 100);
  EXPECT_EQ(Count(0, 0, kWidth, kHeight, [](Rgb c) { return c.g > 0 || c.b > 0; }), 0);
}

// New labels of a frame are laid out on other threads, one thread per font: each label of a
// frame of many new labels in several fonts, some twice, looks as it does drawn alone by a new
// renderer, and as it does when half of them were laid out a frame before.
TEST_F(TextDrawing, NewLabelsLaidOutTogetherLookAsLaidOutAlone) {
  if (!fonts_) GTEST_SKIP() << "no font rendering: " << TTF_GetError();
  const Color white{1.f, 1.f, 1.f, 0.9f};
  const struct {
    const char* text;
    float size;
    bool bold;
  } kLabels[] = {{"Ab1", 12.f, false}, {"Ab1", 12.f, false}, {"Cd2", 16.f, false},
                 {"Ef3", 20.f, false}, {"Gh4", 12.f, true},  {"Ij5", 16.f, true},
                 {"Kl6", 20.f, true},  {"Ab1", 16.f, false}, {"Mn7", 12.f, false},
                 {"Op8", 16.f, true},  {"Qr9", 20.f, false}, {"St0", 14.f, true}};
  constexpr int kCellWidth = 50;
  constexpr int kCellHeight = 33;
  const auto cellLow = [](std::size_t i) {
    return glm::ivec2(kCellWidth * static_cast<int>(i % 4), kCellHeight * static_cast<int>(i / 4));
  };
  engine::DrawList all;
  for (std::size_t i = 0; i < std::size(kLabels); ++i) {
    const glm::vec2 low = cellLow(i);
    DrawItem label = Quad(low, low + glm::vec2(kCellWidth, kCellHeight), white);
    label.kind = DrawItem::Kind::Text;
    label.runs = {{kLabels[i].text, white}};
    label.fontSize = kLabels[i].size;
    label.bold = kLabels[i].bold;
    all.items.push_back(label);
  }
  const auto cell = [&](std::size_t i) {
    std::vector<Rgb> pixels;
    for (int y = cellLow(i).y; y < cellLow(i).y + kCellHeight; ++y) {
      for (int x = cellLow(i).x; x < cellLow(i).x + kCellWidth; ++x)
        pixels.push_back(At(x, y));
    }
    return pixels;
  };

  Draw(all);
  std::vector<std::vector<Rgb>> together;
  for (std::size_t i = 0; i < std::size(kLabels); ++i)
    together.push_back(cell(i));
  const std::vector<std::uint8_t> picture = picture_.pixels;
  for (std::size_t i = 0; i < std::size(kLabels); ++i) {
    FreshRenderer();
    engine::DrawList alone;
    alone.items = {all.items[i]};
    Draw(alone);
    const auto lit = [](Rgb c) { return c.r > 64; };
    EXPECT_GT(Count(cellLow(i).x, cellLow(i).y, cellLow(i).x + kCellWidth,
                    cellLow(i).y + kCellHeight, lit),
              10)
        << "label " << i << " is drawn";
    EXPECT_EQ(together[i], cell(i)) << "label " << i;
  }

  FreshRenderer();
  engine::DrawList half;
  half.items.assign(all.items.begin(), all.items.begin() + 6);
  Draw(half);
  Draw(all);
  EXPECT_EQ(picture_.pixels, picture) << "half of the labels laid out a frame before";
}

TEST_F(TextDrawing, IsClippedLikeAQuad) {
  if (!fonts_) GTEST_SKIP() << "no font rendering: " << TTF_GetError();
  const Color white{1.f, 1.f, 1.f, 1.f};
  DrawItem text = Words(white, white, white);
  engine::DrawList list;
  list.items = {text};
  Draw(list);
  const auto lit = [](Rgb c) { return c.r > 0; };
  const int leftHalf = Count(0, 0, 100, kHeight, lit);
  ASSERT_GT(leftHalf, 100);
  ASSERT_GT(Count(100, 0, kWidth, kHeight, lit), 100);

  text.clipped = true;
  text.clip = {0.f, 0.f, 100.f, 100.f};
  list.items = {text};
  Draw(list);
  EXPECT_EQ(Count(0, 0, 100, kHeight, lit), leftHalf);
  EXPECT_EQ(Count(100, 0, kWidth, kHeight, lit), 0);
}

}  // namespace

namespace {

// A texture of one RGBA value.
std::unique_ptr<engine::Texture> Filled(std::uint32_t rgba) {
  auto texture = std::make_unique<engine::Texture>(8, 8);
  for (std::size_t i = 0; i < texture->pixels.size(); ++i)
    texture->pixels[i] = static_cast<std::uint8_t>(rgba >> (24 - 8 * (i % 4)));
  return texture;
}

// What the raster draws from the engine's pixels is not uploaded to SDL as well; what SDL draws
// is, once, and again when the texture is repainted.
TEST(TextureUploads, AreMadeOnlyForWhatSdlDraws) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(surface) << SDL_GetError();
  for (const bool raster : {true, false}) {
    SCOPED_TRACE(raster ? "with the raster" : "SDL alone");
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(sdl) << SDL_GetError();
    engine::SdlRenderer renderer(sdl, raster ? surface : nullptr);
    const auto opaque = Filled(0x336699ffu);
    const auto faint = Filled(0x33669980u);
    const auto white = Filled(0xffffffffu);
    const Color plain{1.f, 1.f, 1.f, 1.f};
    engine::DrawList list;
    list.items.push_back(render_test::UprightItem({0, 0}, {50, 40}, plain, opaque.get()));
    list.items.push_back(
        render_test::UprightItem({20, 10}, {90, 60}, {0.5f, 0.8f, 1.f, 0.7f}, faint.get()));
    list.items.push_back(
        render_test::UprightItem({60, 50}, {120, 90}, {0.2f, 0.3f, 0.4f, 0.5f}, white.get()));
    renderer.Draw({0.f, 0.f, 0.f, 1.f}, list);
    EXPECT_EQ(renderer.textures().uploaded(), raster ? 0u : 2u) << "the white one is a fill";

    // An untinted blended copy SDL draws (its formulas are its own).
    list.items.push_back(render_test::UprightItem({100, 0}, {180, 40}, plain, faint.get()));
    renderer.Draw({0.f, 0.f, 0.f, 1.f}, list);
    EXPECT_EQ(renderer.textures().uploaded(), raster ? 1u : 2u);
    faint->pixels[0] = 7;
    ++faint->revision;
    renderer.Draw({0.f, 0.f, 0.f, 1.f}, list);
    SDL_RenderFlush(sdl);
    EXPECT_EQ(renderer.textures().uploaded(), raster ? 1u : 2u);
    // The picture is the one a renderer that never saw the texture before draws.
    SDL_Surface* fresh = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(fresh) << SDL_GetError();
    {
      engine::SdlRenderer reference(SDL_CreateSoftwareRenderer(fresh), raster ? fresh : nullptr);
      reference.Draw({0.f, 0.f, 0.f, 1.f}, list);
      SDL_RenderFlush(reference.sdl());
    }
    EXPECT_EQ(std::memcmp(surface->pixels, fresh->pixels,
                          static_cast<std::size_t>(surface->pitch) * surface->h),
              0);
    SDL_FreeSurface(fresh);
  }
  SDL_FreeSurface(surface);
}

}  // namespace
