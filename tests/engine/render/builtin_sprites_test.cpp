/*
 * Checks the pictures the engine paints in code: their smoothed edges, names, colours and shapes,
 * and their use from scene files. The first test needs no engine and recomputes each pixel's
 * coverage from a formula for the shape. The others look sprites up by name in the assets of the
 * fixture's engine, and several of them sample single pixels. Row 0 is the top of a picture, so a
 * larger y lies further down.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/data/asset_database.h"
#include "engine/data/scene_file.h"
#include "engine/render/builtin_sprites.h"
#include "engine/render/collider.h"
#include "engine/render/shape_painting.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"
#include "tests/support/temp_folder.h"

namespace bs = engine::builtin_sprites;

namespace {

// The constructor adds the sprites, so each test built on this fixture can look them up from its
// first line.
class BuiltInSprites : public render_test::RenderTest {
 protected:
  BuiltInSprites() { engine::AddBuiltInSprites(engine().assets()); }

  engine::Sprite* Get(const char* name) { return engine().assets().Load<engine::Sprite>(name); }
};

struct Rgba {
  int r, g, b, a;
};

// Pixels are four bytes each in rows without padding: in a picture 128 wide, pixel (1, 1) starts
// at byte (128 + 1) * 4 = 516. The position must lie inside the picture, as nothing here checks
// it.
Rgba At(const engine::Texture& texture, int x, int y) {
  const std::uint8_t* p = &texture.pixels[(static_cast<std::size_t>(y) * texture.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// The share of a 4 x 4 grid of points in the pixel that `inside` takes, as a byte.
int GridCoverage(int x, int y, const std::function<bool(glm::vec2)>& inside) {
  int hits = 0;
  // The loops give 0.5, 1.5, 2.5 and 3.5; divided by 4, the samples lie at 0.125, 0.375, 0.625 and
  // 0.875 of the pixel, in the middle of its sixteen cells.
  for (float sy = 0.5f; sy < 4.f; ++sy) {
    for (float sx = 0.5f; sx < 4.f; ++sx) {
      hits += inside(glm::vec2(static_cast<float>(x) + sx / 4.f, static_cast<float>(y) + sy / 4.f))
                  ? 1
                  : 0;
    }
  }
  // Adding 8, half of 16, rounds to the nearest value: 8 hits give (2040 + 8) / 16 = 128, all 16
  // give 255 and none gives 0.
  return (hits * 255 + 8) / 16;
}

}  // namespace

// Only pixels on an edge are painted from many samples; one whose edge went unnoticed would be
// wholly in or out. Every pixel's alpha must be the shape's coverage, along straight edges,
// round corners and where a curve meets the texture's border.
TEST(ShapePainting, EveryPixelOnAnEdgeIsSmoothedByItsCoverage) {
  struct Case {
    const char* name;
    std::unique_ptr<engine::Texture> texture;
    std::function<bool(glm::vec2)> inside;
  };
  const auto ball = [](glm::vec2 p) {
    return glm::length((p - glm::vec2(32.f)) / 31.f) < 1.f;  // 64 pixels, radius 31
  };
  // Signed distance to a rounded rectangle. Taking the radius 12 off each side of the 48 x 32
  // panel leaves an inner box with half sizes 12 and 4, and q is how far the point lies beyond it.
  // For the corner point (0.5, 0.5), q is (11.5, 11.5) with length 16.3, more than 12, so it is
  // outside.
  const auto panel = [](glm::vec2 p) {
    const glm::vec2 q = glm::abs(p - glm::vec2(24.f, 16.f)) - glm::vec2(24.f - 12.f, 16.f - 12.f);
    return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) <= 12.f;
  };
  Case cases[] = {
      {"ball", engine::PaintBall(engine::Color::FromBytes(200, 40, 40), 64), ball},
      {"panel", engine::PaintRoundedRect(48, 32, 12.f), panel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Texture& texture = *c.texture;
    int partial = 0;
    for (int y = 0; y < texture.height; ++y) {
      for (int x = 0; x < texture.width; ++x) {
        const int expected = GridCoverage(x, y, c.inside);
        // One sample is worth about 16 levels, so a tolerance of 1 forgives rounding but not a
        // single miscounted sample. The assertion is fatal so that a wrong shape does not report
        // every pixel.
        ASSERT_NEAR(At(texture, x, y).a, expected, 1) << "at " << x << ", " << y;
        partial += expected > 0 && expected < 255 ? 1 : 0;
      }
    }
    EXPECT_GT(partial, 20) << "the shape has smoothed edges to check";
  }
}

TEST_F(BuiltInSprites, EveryNameHasASpriteOverItsOwnTexture) {
  for (const char* name :
       {bs::kBallRed, bs::kBallGreen, bs::kBallBlue, bs::kBallYellow, bs::kBallWhite, bs::kCup,
        bs::kTableFelt, bs::kShadow, bs::kPanel, bs::kWhite}) {
    SCOPED_TRACE(name);
    engine::Sprite* sprite = Get(name);
    ASSERT_NE(sprite, nullptr);
    ASSERT_TRUE(sprite->texture);
    // Drops the 8 characters of "sprites/", so sprites/ball_red must lie over textures/ball_red.
    const std::string textureName = "textures/" + std::string(name).substr(8);
    EXPECT_EQ(engine().assets().Load<engine::Texture>(textureName), sprite->texture.Get());
  }
  EXPECT_EQ(Get(bs::kBallRed)->WorldSize(), glm::vec2(1.f, 1.f));
  EXPECT_EQ(Get(bs::kPanel)->border, glm::vec4(24.f));

  // Adding them again keeps the first ones.
  engine::Sprite* first = Get(bs::kCup);
  engine::AddBuiltInSprites(engine().assets());
  EXPECT_EQ(Get(bs::kCup), first);
}

// The first engine's assets hold the pictures painted at start; another engine's assets hold
// pictures of their own, painted the same.
TEST_F(BuiltInSprites, AnotherEngineHoldsTheSamePicturesOfItsOwn) {
  engine::Engine other;
  engine::AddBuiltInSprites(other.assets());
  for (const char* name :
       {bs::kBallRed, bs::kBallGreen, bs::kBallBlue, bs::kBallYellow, bs::kBallWhite, bs::kCup,
        bs::kTableFelt, bs::kShadow, bs::kPanel, bs::kWhite}) {
    SCOPED_TRACE(name);
    const engine::Sprite* theirs = other.assets().Load<engine::Sprite>(name);
    ASSERT_NE(theirs, nullptr);
    const engine::Texture& mine = *Get(name)->texture;
    // The addresses must differ although the pixels below agree; with a shared texture, a change
    // made through one engine would show in the other.
    ASSERT_NE(&*theirs->texture, &mine);
    EXPECT_EQ(theirs->texture->width, mine.width);
    EXPECT_EQ(theirs->texture->height, mine.height);
    EXPECT_EQ(theirs->texture->pixels, mine.pixels);
    EXPECT_EQ(theirs->pixelsPerUnit, Get(name)->pixelsPerUnit);
  }
}

TEST_F(BuiltInSprites, BallsAreRoundLitFromTheUpperLeftAndInTheirColour) {
  // Channel pairs (stronger, weaker) that tell the colour at the ball's centre.
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> stronger;
  };
  // Channels are 0 red, 1 green and 2 blue. Yellow needs both red and green to beat blue. White
  // has no stronger channel, and its empty list selects the check that all three are bright.
  const Case cases[] = {{bs::kBallRed, {{0, 1}, {0, 2}}},
                        {bs::kBallGreen, {{1, 0}, {1, 2}}},
                        {bs::kBallBlue, {{2, 0}, {2, 1}}},
                        {bs::kBallYellow, {{0, 2}, {1, 2}}},
                        {bs::kBallWhite, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Texture& ball = *Get(c.name)->texture;
    ASSERT_EQ(ball.width, 128);
    EXPECT_EQ(At(ball, 1, 1).a, 0) << "corners are clear";
    EXPECT_EQ(At(ball, 64, 64).a, 255);
    EXPECT_LT(At(ball, 0, 64).a, 255) << "the edge is smoothed";
    const Rgba centre = At(ball, 64, 64);
    const int rgb[3] = {centre.r, centre.g, centre.b};
    for (auto [strong, weak] : c.stronger)
      EXPECT_GT(rgb[strong], rgb[weak] + 60);
    if (c.stronger.empty()) {
      for (int channel : rgb)
        EXPECT_GT(channel, 150);
    }
    auto brightness = [&](int x, int y) {
      const Rgba p = At(ball, x, y);
      return p.r + p.g + p.b;
    };
    // The two points lie 20 across and 24 down from the centre (64, 64) in opposite directions.
    // Being equally far out, they are equally affected by darkening towards the rim, so the
    // difference comes from the side the light falls on.
    EXPECT_GT(brightness(44, 40), brightness(84, 88)) << "upper left brighter than lower right";
    EXPECT_GT(brightness(64, 64), brightness(64, 124)) << "the rim is darker";
  }
}

TEST_F(BuiltInSprites, CupShadowPanelAndTableHaveTheirShapes) {
  const engine::Texture& cup = *Get(bs::kCup)->texture;
  EXPECT_EQ(At(cup, 96, 112).a, 255) << "solid body";
  EXPECT_EQ(At(cup, 10, 30).a, 0) << "narrow at the top";
  // The same column that was clear at row 30 is solid at row 200, which pins down the cup's taper.
  EXPECT_EQ(At(cup, 10, 200).a, 255) << "wide at the bottom";
  EXPECT_EQ(At(cup, 96, 223).a, 0) << "room under the rim";

  const engine::Texture& shadow = *Get(bs::kShadow)->texture;
  EXPECT_GT(At(shadow, 64, 32).a, 100);
  // Both points are on the centre row, 56 and 26 pixels right of the middle, so the shadow must
  // fade outwards.
  EXPECT_LT(At(shadow, 120, 32).a, At(shadow, 90, 32).a);
  EXPECT_EQ(At(shadow, 0, 0).a, 0);

  const engine::Texture& panel = *Get(bs::kPanel)->texture;
  EXPECT_EQ(At(panel, 0, 0).a, 0) << "rounded corner";
  EXPECT_EQ(At(panel, 32, 0).a, 255) << "straight edge";
  EXPECT_EQ(At(panel, 32, 32).r, 255);

  const engine::Texture& felt = *Get(bs::kTableFelt)->texture;
  const Rgba middle = At(felt, 128, 128);
  EXPECT_GT(middle.g, middle.r + 40);
  EXPECT_EQ(middle.a, 255);
  EXPECT_GE(middle.g, At(felt, 0, 0).g) << "edges no lighter than the middle";

  // Goes over the raw bytes, so alpha is checked along with the colours.
  for (std::uint8_t byte : Get(bs::kWhite)->texture->pixels)
    EXPECT_EQ(byte, 255);
}

TEST_F(BuiltInSprites, DataFilesNameThemAndTheRenderComponents) {
  // The scene file is loaded by its path from this folder, while the sprite it names has no file
  // here and must be found among those added in code.
  const testing_support::TempFolder folder;
  const auto file = folder.Path() / "Table.scene.json";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the loader opens the file.
  std::ofstream(file) << R"({"name": "Table", "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "transform": {"localPosition": [0, 0, -10]},
     "components": [{"type": "Camera", "orthographicSize": 6.4, "backgroundColor": "#102030"}]},
    {"name": "Ball", "components": [
      {"type": "SpriteRenderer", "sprite": "asset:sprites/ball_red", "sortingOrder": 3,
       "color": [1, 1, 1, 0.5]},
      {"type": "SphereCollider", "radius": 0.4}]},
    {"name": "Cup", "components": [{"type": "BoxCollider", "center": [0, 0.1, 0],
                                    "size": [1.5, 1.75, 1]}]}]})";
  const auto scene = engine::LoadSceneFile(file);

  ASSERT_EQ(scene->roots().size(), 3u);
  const auto* camera = scene->roots()[0]->GetComponent<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 6.4f);
  // The file gives this colour as the string "#102030", one pair of hex digits per channel, while
  // the sprite's colour below is an array of four numbers; both forms must load.
  EXPECT_EQ(camera->backgroundColor, engine::Color::FromBytes(0x10, 0x20, 0x30));
  const auto* renderer = scene->roots()[1]->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(renderer, nullptr);
  // The same object as in the assets, not a copy.
  EXPECT_EQ(renderer->sprite.Get(), Get(bs::kBallRed));
  EXPECT_EQ(renderer->sortingOrder, 3);
  EXPECT_FLOAT_EQ(renderer->color.a, 0.5f);
  EXPECT_FLOAT_EQ(scene->roots()[1]->GetComponent<engine::SphereCollider>()->radius, 0.4f);
  EXPECT_EQ(scene->roots()[2]->GetComponent<engine::BoxCollider>()->size,
            glm::vec3(1.5f, 1.75f, 1.f));
}
