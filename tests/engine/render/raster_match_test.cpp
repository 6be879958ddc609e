#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/draw_list.h"
#include "engine/render/quad_raster.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture.h"
#include "tests/engine/render/each_lanes.h"
#include "tests/engine/render/upright_item.h"

// Quads drawn by the renderer's own raster (turned ones, and upright blended fills and tinted
// copies) against the same quads drawn by SDL's software renderer, in surfaces of both pixel
// layouts the renderer meets (RGBA in memory, and XRGB as an X11 window has): the pictures must
// be the same to the last bit.

namespace {

using engine::Color;
using engine::DrawItem;

constexpr int kWidth = 240;
constexpr int kHeight = 180;

std::unique_ptr<engine::Texture> Noise(int width, int height, engine::TextureFormat format,
                                       bool varyAlpha, unsigned seed) {
  auto texture = std::make_unique<engine::Texture>(width, height, format);
  std::mt19937 random(seed);
  for (std::size_t i = 0; i < texture->pixels.size(); ++i) {
    const bool alpha = format == engine::TextureFormat::RGBA32 && i % 4 == 3;
    texture->pixels[i] =
        alpha && !varyAlpha ? std::uint8_t{255} : static_cast<std::uint8_t>(random() & 0xff);
  }
  return texture;
}

// A quad of `size` centred on `centre`, turned by `degrees`, in item coordinates (y up).
DrawItem Turned(glm::vec2 centre, glm::vec2 size, float degrees, Color color) {
  const float radians = degrees * 3.14159265f / 180.f;
  const glm::vec2 across = glm::vec2(std::cos(radians), std::sin(radians)) * size.x * 0.5f;
  const glm::vec2 up = glm::vec2(-std::sin(radians), std::cos(radians)) * size.y * 0.5f;
  DrawItem item;
  item.corners[0] = centre - across - up;
  item.corners[1] = centre - across + up;
  item.corners[2] = centre + across + up;
  item.corners[3] = centre + across - up;
  item.color = color;
  return item;
}

// Pictures drawn by a renderer into a surface of one layout, over leftovers, with the raster (it
// knows its surface) or without it (SDL draws every triangle); the last of `frames` drawn in turn,
// each ended as the display ends it.
std::vector<std::uint8_t> LastPicture(Uint32 format, bool raster, Color background,
                                      const std::vector<engine::DrawList>& frames,
                                      glm::ivec2 size = {kWidth, kHeight}) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, format);
  std::vector<std::uint8_t> pixels;
  if (!surface) return pixels;
  // What an earlier frame left: every pixel must be cleared or drawn over.
  std::mt19937 random(9);
  auto* bytes = static_cast<std::uint8_t*>(surface->pixels);
  for (int i = 0; i < surface->pitch * size.y; ++i)
    bytes[i] = static_cast<std::uint8_t>(random() & 0xff);
  if (SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface)) {
    engine::SdlRenderer renderer(sdl, raster ? surface : nullptr);
    for (const engine::DrawList& list : frames) {
      renderer.Draw(background, list);
      SDL_RenderFlush(sdl);
      if (&list != &frames.back()) renderer.EndFrame();
    }
    pixels.assign(bytes, bytes + static_cast<std::size_t>(surface->pitch) * size.y);
  }
  SDL_FreeSurface(surface);
  return pixels;
}

std::vector<std::uint8_t> Picture(Uint32 format, bool raster, Color background,
                                  const engine::DrawList& list,
                                  glm::ivec2 size = {kWidth, kHeight}) {
  return LastPicture(format, raster, background, {list}, size);
}

// Pixels whose colour differs; a layout without alpha leaves its fourth byte out, as the
// screen does.
int PixelsApart(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                Uint32 format) {
  if (a.size() != b.size()) return -1;
  const Uint32 picture = SDL_ISPIXELFORMAT_ALPHA(format) ? 0xffffffffu : 0x00ffffffu;
  int apart = 0;
  for (std::size_t i = 0; i < a.size(); i += 4) {
    Uint32 x = 0;
    Uint32 y = 0;
    std::memcpy(&x, &a[i], 4);
    std::memcpy(&y, &b[i], 4);
    apart += ((x ^ y) & picture) != 0 ? 1 : 0;
  }
  return apart;
}

struct TurnedCase {
  const char* name;
  float degrees;
  float scale;  // of the quads' sizes
};

void PrintTo(const TurnedCase& c, std::ostream* out) {
  *out << c.name;
}

class TurnedQuads : public ::testing::TestWithParam<TurnedCase> {
 protected:
  TurnedQuads()
      : glow_(Noise(32, 16, engine::TextureFormat::RGBA32, true, 1)),
        backdrop_(Noise(60, 45, engine::TextureFormat::RGBA32, false, 2)),
        felt_(Noise(64, 64, engine::TextureFormat::RGB24, false, 3)),
        cup_(Noise(24, 28, engine::TextureFormat::RGBA32, true, 4)),
        white_(4, 4) {
    std::fill(white_.pixels.begin(), white_.pixels.end(), std::uint8_t{255});
  }

  DrawItem Quad(glm::vec2 centre, glm::vec2 size, float turn, Color color,
                const engine::Texture* texture) const {
    DrawItem item = Turned(centre, size * GetParam().scale, GetParam().degrees + turn, color);
    item.texture = texture;
    return item;
  }

  void ExpectSamePictures(const engine::DrawList& list, Color background,
                          glm::ivec2 size = {kWidth, kHeight}) {
    for (const Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB888}) {
      const auto sdl = Picture(format, false, background, list, size);
      ASSERT_FALSE(sdl.empty()) << SDL_GetError();
      render_test::ForEachLanes([&](engine::PixelLanes) {
        const auto raster = Picture(format, true, background, list, size);
        EXPECT_EQ(PixelsApart(sdl, raster, format), 0) << SDL_GetPixelFormatName(format);
      });
    }
  }

  std::unique_ptr<engine::Texture> glow_, backdrop_, felt_, cup_;
  engine::Texture white_;
};

// A faint glow larger than the screen first, over the cleared screen; then a table with its
// rim, a felt, cups, a tinted copy, and clipped and translucent pieces over what is there.
TEST_P(TurnedQuads, AreTheSamePictureAsSdlDrawsThem) {
  engine::DrawList list;
  list.items.push_back(Quad({120, 90}, {300, 220}, 0, {0.35f, 0.47f, 0.78f, 0.31f}, glow_.get()));
  list.items.push_back(Quad({120, 90}, {170, 110}, 0, {0.35f, 0.21f, 0.13f, 1.f}, &white_));
  list.items.push_back(Quad({120, 90}, {150, 95}, 0, {1.f, 1.f, 1.f, 1.f}, felt_.get()));
  for (const float x : {70.f, 120.f, 170.f}) {
    list.items.push_back(Quad({x, 95}, {24, 28}, 0, {1.f, 1.f, 1.f, 1.f}, cup_.get()));
  }
  list.items.push_back(Quad({60, 40}, {50, 30}, 20, {0.6f, 0.9f, 0.3f, 1.f}, backdrop_.get()));
  list.items.push_back(Quad({180, 40}, {50, 30}, -30, {1.f, 0.5f, 0.5f, 0.5f}, felt_.get()));
  list.items.push_back(Quad({120, 140}, {90, 30}, 10, {0.2f, 0.4f, 0.9f, 0.6f}, nullptr));
  DrawItem clipped = Quad({120, 90}, {200, 60}, 45, {1.f, 1.f, 1.f, 0.8f}, cup_.get());
  clipped.clipped = true;
  clipped.clip = {100.f, 70.f, 30.f, 50.f};
  list.items.push_back(clipped);
  ExpectSamePictures(list, {0.1f, 0.12f, 0.2f, 1.f});
}

// Sub-rectangles of textures (a sliced or packed picture), and mirrored quads.
TEST_P(TurnedQuads, ReadTheSameTexelsOfPartsAndMirrors) {
  engine::DrawList list;
  DrawItem backdrop = Quad({120, 90}, {260, 200}, 0, {1.f, 1.f, 1.f, 1.f}, backdrop_.get());
  list.items.push_back(backdrop);
  DrawItem part = Quad({80, 90}, {70, 60}, 5, {1.f, 1.f, 1.f, 1.f}, felt_.get());
  part.uv = {0.25f, 0.125f, 0.75f, 0.5f};
  list.items.push_back(part);
  DrawItem mirrored = Quad({170, 90}, {60, 80}, -5, {1.f, 1.f, 1.f, 0.9f}, cup_.get());
  std::swap(mirrored.corners[0], mirrored.corners[3]);
  std::swap(mirrored.corners[1], mirrored.corners[2]);
  list.items.push_back(mirrored);
  ExpectSamePictures(list, {0.f, 0.f, 0.f, 1.f});
}

// Copies blended over what is there with rows far longer than the raster blends at once.
TEST_P(TurnedQuads, BlendLongRowsTheSameWay) {
  engine::DrawList list;
  list.items.push_back(Quad({360, 80}, {760, 200}, 0, {1.f, 1.f, 1.f, 1.f}, backdrop_.get()));
  list.items.push_back(Quad({360, 80}, {700, 110}, 0, {1.f, 1.f, 1.f, 1.f}, cup_.get()));
  list.items.push_back(Quad({340, 70}, {640, 60}, 3, {0.8f, 0.6f, 1.f, 0.7f}, glow_.get()));
  ExpectSamePictures(list, {0.1f, 0.12f, 0.2f, 1.f}, {720, 160});
}

// A screen of odd width with the glow cut by its edges, and narrow pieces whose rows are a few
// pixels to a few blocks of eight long, cut by a clip that starts and ends at odd pixels.
TEST_P(TurnedQuads, DrawShortAndCutRowsTheSameWay) {
  engine::DrawList list;
  list.items.push_back(Quad({118, 80}, {300, 220}, 0, {0.35f, 0.47f, 0.78f, 0.31f}, glow_.get()));
  list.items.push_back(Quad({60, 80}, {9, 140}, 0, {1.f, 1.f, 1.f, 1.f}, felt_.get()));
  list.items.push_back(Quad({120, 80}, {37, 120}, 0, {1.f, 1.f, 1.f, 1.f}, felt_.get()));
  list.items.push_back(Quad({180, 80}, {21, 100}, 0, {1.f, 1.f, 1.f, 1.f}, cup_.get()));
  // Shrunk pictures blended over the rest: more than eight texels to eight pixels, which the
  // eight lanes leave to the plain walk.
  list.items.push_back(Quad({200, 40}, {40, 30}, 0, {1.f, 1.f, 1.f, 0.9f}, backdrop_.get()));
  list.items.push_back(Quad({150, 125}, {26, 24}, 0, {1.f, 1.f, 1.f, 0.9f}, felt_.get()));
  DrawItem clipped = Quad({150, 70}, {180, 50}, 0, {1.f, 1.f, 1.f, 1.f}, felt_.get());
  clipped.clipped = true;
  clipped.clip = {101.f, 53.f, 67.f, 31.f};
  list.items.push_back(clipped);
  ExpectSamePictures(list, {0.1f, 0.12f, 0.2f, 1.f}, {237, 161});
}

INSTANTIATE_TEST_SUITE_P(
    Turns, TurnedQuads,
    ::testing::Values(TurnedCase{"Slightly", 0.7f, 1.f}, TurnedCase{"Slightly_back", -1.3f, 1.f},
                      TurnedCase{"Steeply", 33.f, 1.f}, TurnedCase{"Upside_down", 178.f, 1.f},
                      TurnedCase{"Shrunk", 3.f, 0.3f}, TurnedCase{"Grown", -2.f, 2.5f}),
    [](const auto& param) { return std::string(param.param.name); });

using render_test::UprightItem;

// A sliced panel's nine parts (corners copied, edges and middle stretched), translucent fills,
// stretched and shrunk tinted copies, copies SDL clips or blends its own way, and text.
TEST(UprightQuads, AreTheSamePictureAsSdlDrawsThem) {
  const auto backdrop = Noise(50, 40, engine::TextureFormat::RGBA32, false, 5);
  const auto panel = Noise(64, 64, engine::TextureFormat::RGBA32, true, 6);
  const auto icon = Noise(20, 12, engine::TextureFormat::RGBA32, true, 7);
  engine::DrawList list;
  list.items.push_back(UprightItem({0, 0}, {240, 180}, {1.f, 1.f, 1.f, 1.f}, backdrop.get()));
  const Color shade{0.05f, 0.08f, 0.16f, 0.56f};
  const float xs[4] = {10, 34, 180, 204};
  const float ys[4] = {20, 44, 100, 124};
  const float us[4] = {0.f, 0.375f, 0.625f, 1.f};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      DrawItem part = UprightItem({xs[j], ys[i]}, {xs[j + 1], ys[i + 1]}, shade, panel.get());
      part.uv = {us[j], 1.f - us[i + 1], us[j + 1], 1.f - us[i]};
      list.items.push_back(part);
    }
  }
  list.items.push_back(UprightItem({0, 150}, {240, 180}, {0.05f, 0.08f, 0.16f, 0.88f}, nullptr));
  list.items.push_back(UprightItem({30, 60}, {90, 170}, {0.9f, 0.2f, 0.4f, 0.3f}, nullptr));
  list.items.push_back(UprightItem({120, 130}, {220, 175}, {1.f, 1.f, 1.f, 0.7f}, icon.get()));
  list.items.push_back(UprightItem({150, 10}, {160, 16}, {0.5f, 1.f, 1.f, 1.f}, icon.get()));
  list.items.push_back(UprightItem({100, 60}, {120, 72}, {0.3f, 0.6f, 0.9f, 1.f}, icon.get()));
  list.items.push_back(UprightItem({60, 5}, {100, 30}, {1.f, 1.f, 1.f, 1.f}, icon.get()));
  list.items.push_back(UprightItem({-20, 100}, {30, 140}, {0.5f, 0.5f, 0.5f, 0.5f}, icon.get()));
  DrawItem clipped = UprightItem({150, 40}, {230, 90}, {0.8f, 0.8f, 1.f, 0.6f}, icon.get());
  clipped.clipped = true;
  clipped.clip = {160.f, 50.f, 50.f, 30.f};
  list.items.push_back(clipped);
  // Text in tinted runs, white, faded, and cut by a clip and by the screen's edge.
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  DrawItem title = UprightItem({10, 120}, {230, 170}, {1.f, 1.f, 1.f, 1.f}, nullptr);
  title.kind = DrawItem::Kind::Text;
  title.fontSize = 30.f;
  title.bold = true;
  title.runs = {{"SHELL ", {1.f, 0.85f, 0.4f, 1.f}},
                {"GAME ", {1.f, 1.f, 1.f, 1.f}},
                {"0", {0.6f, 0.7f, 0.9f, 0.5f}}};
  list.items.push_back(title);
  DrawItem note = UprightItem({-30, 30}, {150, 60}, {0.3f, 0.2f, 0.1f, 0.9f}, nullptr);
  note.kind = DrawItem::Kind::Text;
  note.fontSize = 18.f;
  note.alignment = engine::TextAnchor::MiddleLeft;
  note.runs = {{"Shell Game: beat your best!", {1.f, 1.f, 1.f, 1.f}}};
  note.clipped = true;
  note.clip = {0.f, 35.f, 90.f, 18.f};
  list.items.push_back(note);
  for (const Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB888}) {
    const Color background{0.f, 0.f, 0.f, 1.f};
    const auto sdl = Picture(format, false, background, list);
    ASSERT_FALSE(sdl.empty()) << SDL_GetError();
    render_test::ForEachLanes([&](engine::PixelLanes) {
      const auto raster = Picture(format, true, background, list);
      EXPECT_EQ(PixelsApart(sdl, raster, format), 0) << SDL_GetPixelFormatName(format);
    });
  }
  TTF_Quit();
}

struct CopyCase {
  const char* name;
  glm::vec2 scale;  // pixels a texel
};

void PrintTo(const CopyCase& c, std::ostream* out) {
  *out << c.name;
}

// Upright copies, scaled or not, cut by each edge of the screen, by clips inside it, and by
// both: tinted blended ones of an alpha texture, untinted unblended ones of opaque RGBA and RGB
// textures, whole and in parts.
class UprightCopies : public ::testing::TestWithParam<CopyCase> {
 protected:
  UprightCopies()
      : glow_(Noise(24, 14, engine::TextureFormat::RGBA32, true, 11)),
        backdrop_(Noise(30, 20, engine::TextureFormat::RGBA32, false, 12)),
        felt_(Noise(26, 18, engine::TextureFormat::RGB24, false, 13)),
        plain_(Noise(24, 14, engine::TextureFormat::RGBA32, true, 14)) {
    // One colour but for its first row and column, and for the last texel of a part of it.
    for (int y = 1; y < 14; ++y) {
      for (int x = 1; x < 24; ++x) {
        const std::uint8_t texel[4] = {200, 90, 40,
                                       static_cast<std::uint8_t>(x == 12 && y == 7 ? 179 : 180)};
        std::copy(texel, texel + 4, &plain_->pixels[(static_cast<std::size_t>(y) * 24 + x) * 4]);
      }
    }
  }

  // The texture's texels u0..u1, v0..v1 (0..1, v down) drawn from `low` at the case's scale.
  DrawItem Copy(const engine::Texture* texture, glm::vec2 low, Color color,
                glm::vec4 uv = {0.f, 0.f, 1.f, 1.f}) const {
    const glm::vec2 texels =
        glm::vec2(uv.z - uv.x, uv.w - uv.y) * glm::vec2(texture->width, texture->height);
    DrawItem item = render_test::UprightItem(low, low + texels * GetParam().scale, color, texture);
    item.uv = uv;
    return item;
  }

  static DrawItem Clipped(DrawItem item, glm::vec4 clip) {
    item.clipped = true;
    item.clip = clip;
    return item;
  }

  std::unique_ptr<engine::Texture> glow_, backdrop_, felt_, plain_;
};

TEST_P(UprightCopies, AreTheSamePictureAsSdlDrawsThem) {
  const glm::vec2 size = glm::vec2(24, 14) * GetParam().scale;
  const Color faint{0.35f, 0.47f, 0.78f, 0.6f};
  const Color white{1.f, 1.f, 1.f, 1.f};
  engine::DrawList list;
  // Larger than the screen on every side, as the glow is; then opaque copies over it.
  DrawItem glow = Copy(glow_.get(), {-37.3f, -29.6f}, faint);
  glow.corners[0] = {-37.3f, -29.6f};
  glow.corners[1] = {-37.3f, 213.2f};
  glow.corners[2] = {281.4f, 213.2f};
  glow.corners[3] = {281.4f, -29.6f};
  list.items.push_back(glow);
  list.items.push_back(Copy(backdrop_.get(), {-size.x * 0.4f, 70.2f}, white));
  list.items.push_back(Copy(felt_.get(), {240 - size.x * 0.55f, 20.7f}, white));
  list.items.push_back(Copy(felt_.get(), {100.4f, -size.y * 0.45f}, white));
  list.items.push_back(Copy(backdrop_.get(), {40.6f, 180 - size.y * 0.6f}, white));
  // Tinted, blended, cut by each edge.
  list.items.push_back(Copy(glow_.get(), {-size.x * 0.3f, 110.5f}, {0.9f, 0.5f, 0.3f, 0.8f}));
  list.items.push_back(Copy(glow_.get(), {240 - size.x * 0.7f, 90.f}, {0.4f, 0.9f, 0.6f, 1.f}));
  list.items.push_back(Copy(glow_.get(), {150.5f, -size.y * 0.35f}, {1.f, 1.f, 1.f, 0.5f}));
  list.items.push_back(Copy(glow_.get(), {170.2f, 180 - size.y * 0.25f}, {0.2f, 0.3f, 1.f, 0.9f}));
  // Cut by clips inside the screen on each side and on all of them, and by a clip and an edge.
  const glm::vec4 clips[] = {{60.f, 50.f, 200.f, 120.f},
                             {0.f, 50.f, 75.f, 130.f},
                             {20.f, 90.f, 200.f, 40.f},
                             {0.f, 0.f, 240.f, 63.f},
                             {65.f, 58.f, 7.f, 9.f}};
  for (const glm::vec4& clip : clips) {
    list.items.push_back(
        Clipped(Copy(glow_.get(), {58.3f, 55.6f}, {0.8f, 0.7f, 0.6f, 0.7f}), clip));
    list.items.push_back(Clipped(Copy(felt_.get(), {61.7f, 49.2f}, white), clip));
  }
  list.items.push_back(Clipped(Copy(backdrop_.get(), {-size.x * 0.5f, 30.f}, white),
                               {0.f, 0.f, size.x * 0.3f, 100.f}));
  // Parts of textures, cut by a clip and by the screen.
  list.items.push_back(
      Clipped(Copy(felt_.get(), {90.1f, 60.3f}, white, {0.25f, 0.125f, 0.75f, 0.5f}), clips[0]));
  list.items.push_back(
      Clipped(Copy(glow_.get(), {100.f, 100.f}, {1.f, 0.6f, 0.6f, 0.9f}, {0.5f, 0.f, 1.f, 0.5f}),
              clips[2]));
  list.items.push_back(
      Copy(backdrop_.get(), {240 - size.x * 0.2f, 5.f}, white, {0.f, 0.5f, 0.5f, 1.f}));
  // Parts of one colour, whole and cut; parts one texel short of it, at each end.
  const Color tinted{0.9f, 0.6f, 0.8f, 0.7f};
  const float texel[2] = {1.f / 24.f, 1.f / 14.f};
  list.items.push_back(Copy(plain_.get(), {20.f, 30.f}, tinted, {texel[0], texel[1], 1.f, 1.f}));
  list.items.push_back(Clipped(Copy(plain_.get(), {130.f, 120.f}, {0.5f, 1.f, 1.f, 1.f},
                                    {texel[0] * 13, texel[1] * 8, 1.f, 1.f}),
                               clips[0]));
  list.items.push_back(
      Copy(plain_.get(), {60.f, 120.f}, tinted, {texel[0], texel[1], texel[0] * 13, texel[1] * 8}));
  list.items.push_back(
      Copy(plain_.get(), {150.f, 60.f}, tinted, {texel[0] * 12, texel[1] * 7, 1.f, 1.f}));
  list.items.push_back(Copy(plain_.get(), {190.f, 20.f}, tinted));
  // A part at twice its size cut half a texel in: rounded apart, its texels reach one past it.
  DrawItem beyond = render_test::UprightItem({100, 10}, {126, 24}, white, felt_.get());
  beyond.uv = {0.25f, 0.125f, 0.75f, 0.5f};
  list.items.push_back(Clipped(beyond, {105.f, 0.f, 100.f, 180.f}));
  for (const Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB888}) {
    const Color background{0.1f, 0.12f, 0.2f, 1.f};
    const auto sdl = Picture(format, false, background, list);
    ASSERT_FALSE(sdl.empty()) << SDL_GetError();
    render_test::ForEachLanes([&](engine::PixelLanes) {
      const auto raster = Picture(format, true, background, list);
      EXPECT_EQ(PixelsApart(sdl, raster, format), 0) << SDL_GetPixelFormatName(format);
    });
  }
}

// A frame's first copy lands on the screen still to be cleared: blended or not, cut by an edge
// or a clip, with pixels left around it to clear; then a copy blended over it.
TEST_P(UprightCopies, FirstOverTheClearAreTheSamePictureAsSdlDrawsThem) {
  const glm::vec2 size = glm::vec2(24, 14) * GetParam().scale;
  const DrawItem firsts[] = {
      Copy(glow_.get(), {-size.x * 0.3f, 40.4f}, {0.35f, 0.47f, 0.78f, 0.31f}),
      Copy(glow_.get(), {120.6f, 180 - size.y * 0.5f}, {1.f, 1.f, 1.f, 0.8f}),
      Clipped(Copy(glow_.get(), {58.3f, 55.6f}, {0.8f, 0.7f, 0.6f, 0.7f}), {60.f, 50.f, 20.f, 9.f}),
      Copy(felt_.get(), {70.2f, 60.7f}, {1.f, 1.f, 1.f, 1.f}),
      Clipped(Copy(backdrop_.get(), {240 - size.x * 0.6f, 20.f}, {1.f, 1.f, 1.f, 1.f}),
              {100.f, 0.f, 140.f, 30.f}),
  };
  for (const DrawItem& first : firsts) {
    engine::DrawList list;
    list.items.push_back(first);
    list.items.push_back(Copy(glow_.get(), {80.5f, 70.f}, {0.9f, 0.5f, 0.3f, 0.8f}));
    for (const Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB888}) {
      const Color background{0.1f, 0.12f, 0.2f, 1.f};
      const auto sdl = Picture(format, false, background, list);
      const auto raster = Picture(format, true, background, list);
      ASSERT_FALSE(sdl.empty()) << SDL_GetError();
      EXPECT_EQ(PixelsApart(sdl, raster, format), 0)
          << SDL_GetPixelFormatName(format) << ", first copy " << (&first - firsts);
    }
  }
}

// Pictures kept from an earlier frame are not drawn where the copy is cut another way: the
// same copies moved, so that the screen or a clip shows other pixels of them, first over the
// clear and blended over what is drawn.
TEST_P(UprightCopies, KeptFromAnEarlierFrameAndCutAnotherWayAreTheSamePictureAsSdlDrawsThem) {
  const Color faint{0.35f, 0.47f, 0.78f, 0.6f};
  const Color white{1.f, 1.f, 1.f, 1.f};
  const auto frame = [&](glm::vec2 shift, glm::vec4 clip) {
    engine::DrawList list;
    DrawItem glow = Copy(glow_.get(), {0.f, 0.f}, faint);
    const glm::vec2 low = glm::vec2(-37.3f, -29.6f) + shift;
    glow.corners[0] = low;
    glow.corners[1] = {low.x, low.y + 242.8f};
    glow.corners[2] = low + glm::vec2(318.7f, 242.8f);
    glow.corners[3] = {low.x + 318.7f, low.y};
    list.items.push_back(glow);
    list.items.push_back(Copy(glow_.get(), glm::vec2(-20.2f, 60.4f) + shift, faint));
    list.items.push_back(Clipped(Copy(felt_.get(), glm::vec2(61.7f, 49.2f) + shift, white), clip));
    list.items.push_back(Clipped(
        Copy(glow_.get(), glm::vec2(58.3f, 55.6f) + shift, {0.8f, 0.7f, 0.6f, 0.7f}), clip));
    return list;
  };
  const std::vector<engine::DrawList> frames = {frame({0.f, 0.f}, {60.f, 50.f, 200.f, 120.f}),
                                                frame({13.f, -7.f}, {60.f, 50.f, 200.f, 120.f}),
                                                frame({13.f, -7.f}, {70.f, 62.f, 30.f, 20.f})};
  for (const Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB888}) {
    const Color background{0.1f, 0.12f, 0.2f, 1.f};
    for (std::size_t last = 1; last < frames.size(); ++last) {
      const std::vector<engine::DrawList> drawn(frames.begin(), frames.begin() + last + 1);
      const auto sdl = Picture(format, false, background, frames[last]);
      const auto raster = LastPicture(format, true, background, drawn);
      ASSERT_FALSE(sdl.empty()) << SDL_GetError();
      EXPECT_EQ(PixelsApart(sdl, raster, format), 0)
          << SDL_GetPixelFormatName(format) << ", frame " << last;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scales, UprightCopies,
    ::testing::Values(CopyCase{"Own_size", {1.f, 1.f}}, CopyCase{"Shrunk", {0.6f, 0.7f}},
                      CopyCase{"Grown", {1.7f, 1.7f}}, CopyCase{"Grown_much", {3.3f, 4.1f}},
                      CopyCase{"Wide", {2.3f, 0.8f}}, CopyCase{"Tall", {0.9f, 2.6f}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(QuadRaster, LeavesQuadsWithCornersInLineToSdl) {
  engine::RasterQuad quad{{{0.f, 10.f}, {0.f, 0.f}, {10.f, 0.f}, {10.f, 10.f}},
                          {{0.f, 1.f}, {0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}}};
  EXPECT_FALSE(engine::RasterDraws(quad));
  quad.corners[0].x = 0.5f;
  quad.corners[1].y = 0.25f;
  quad.corners[2].x = 10.5f;
  quad.corners[3].y = 10.25f;
  EXPECT_TRUE(engine::RasterDraws(quad));
  quad.corners[2].x = 1e6f;
  EXPECT_FALSE(engine::RasterDraws(quad));
}

}  // namespace
