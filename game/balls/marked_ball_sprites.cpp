/*
 * Paints balls with a symbol blended over them and registers each as a texture and a sprite in the
 * asset database. A symbol is a signed distance in pixels, negative inside, which the painter
 * turns into a per-pixel cover. Painting runs as jobs on the shared pool, each writing its own
 * slot, while the database is used only outside the jobs, before and after them.
 */
#include "game/balls/marked_ball_sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/work_pool.h"
#include "engine/data/asset_database.h"
#include "engine/render/shape_painting.h"
#include "engine/render/sprite.h"
#include "game/balls/ball_palette.h"
#include "game/icons/glyph_tile.h"

namespace {

constexpr int kSize = 128;  // as the plain balls
constexpr glm::vec2 kCentre{64.f, 64.f};

// A five-pointed star, point up: the inner pentagon, grown a pixel so that no seam shows where
// it meets them, and a triangle on each of its sides.
float Star(glm::vec2 p) {
  constexpr float kOuter = 34.f, kInner = 14.f, kStep = 1.2566371f;  // 2 pi / 5
  const auto at = [](float radius, float angle) {
    return kCentre + radius * glm::vec2(std::sin(angle), -std::cos(angle));
  };
  float star = glyph::ConvexPolygon(
                   p, {at(kInner, 0.5f * kStep), at(kInner, 1.5f * kStep), at(kInner, 2.5f * kStep),
                       at(kInner, 3.5f * kStep), at(kInner, 4.5f * kStep)}) -
               1.f;
  for (int k = 0; k < 5; ++k) {
    const float tip = static_cast<float>(k) * kStep;
    // For k = 0 the base corners lie at -36 and +36 degrees, the pentagon's last and first
    // corners, so each triangle stands exactly on one side.
    star = glyph::Union({star, glyph::Triangle(p, at(kOuter, tip), at(kInner, tip - 0.5f * kStep),
                                               at(kInner, tip + 0.5f * kStep))});
  }
  return star;
}

float SymbolAt(BallSymbol symbol, glm::vec2 p) {
  switch (symbol) {
    case BallSymbol::Cross:
      return glyph::Plus(p, kCentre, 30.f, 16.f);
    case BallSymbol::Ring:
      return glyph::Ring(p, kCentre, 26.f, 12.f);
    case BallSymbol::Stripe:
      return glyph::Box(p, kCentre, {64.f, 12.f});
    case BallSymbol::Star:
      return Star(p);
    case BallSymbol::Dot:
      return glyph::Circle(p, kCentre, 16.f);
  }
  // A value outside the cases lands here: distance 1 clamps to cover 0, leaving the ball plain.
  return 1.f;
}

std::unique_ptr<engine::Texture> PaintMarkedBall(const BallMark& mark) {
  auto texture = engine::PaintBall(mark.colour, kSize);
  const engine::Color& c = mark.colour;
  // Weighted brightness picks the ink: full yellow (1, 1, 0) gives 0.93 and takes dark ink, full
  // red gives 0.21 and takes white.
  const bool light = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b > 0.6f;
  const float ink = light ? 0.13f : 1.f;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Sampled at pixel centres, so kCentre falls between pixels 63 and 64 and the symbols sit
      // evenly.
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // A one-pixel soft edge: distance -0.5 covers fully, 0 by half, 0.5 not at all.
      const float cover = std::clamp(0.5f - SymbolAt(mark.symbol, p), 0.f, 1.f);
      if (cover <= 0.f) continue;
      std::uint8_t* pixel = &texture->pixels[static_cast<std::size_t>((y * kSize + x) * 4)];
      // Only the ball takes the symbol (a stripe stops at its edge); its alpha stays.
      for (int channel = 0; channel < 3; ++channel) {
        const float was = static_cast<float>(pixel[channel]) / 255.f;
        pixel[channel] =
            static_cast<std::uint8_t>(std::lround((was + (ink - was) * cover) * 255.f));
      }
    }
  }
  return texture;
}

}  // namespace

std::string MarkedBallSprite(int ballIndex) {
  return "sprites/balls/marked_" + std::to_string(ballIndex);
}

void AddMarkedBallSprites(engine::AssetDatabase& assets) {
  const auto& marks = ColourSafeBalls();
  // Painted on the shared pool, added here.
  std::vector<std::unique_ptr<engine::Texture>> balls(static_cast<std::size_t>(kBallColours));
  std::vector<std::function<void()>> jobs;
  for (int i = 0; i < kBallColours; ++i) {
    if (assets.IsLoaded(MarkedBallSprite(i))) continue;
    const auto at = static_cast<std::size_t>(i);
    // The references stay good because `balls` has its full size already and is never resized. The
    // loop after Run reads the slots, so it relies on the jobs being finished.
    jobs.emplace_back([&mark = marks[at], &ball = balls[at]] { ball = PaintMarkedBall(mark); });
  }
  engine::SharedWorkPool().Run(std::move(jobs));
  for (int i = 0; i < kBallColours; ++i) {
    auto& ball = balls[static_cast<std::size_t>(i)];
    // An empty slot is a ball that was already loaded and got no job.
    if (!ball) continue;
    const std::string spritePath = MarkedBallSprite(i);
    auto sprite = std::make_unique<engine::Sprite>();
    // The texture goes in first, as the sprite needs the pointer Add returns; `ball` has given up
    // ownership by then.
    sprite->texture = static_cast<engine::Texture*>(
        assets.Add("textures/balls/marked_" + std::to_string(i), std::move(ball)));
    sprite->pixelsPerUnit = static_cast<float>(kSize);
    assets.Add(spritePath, std::move(sprite));
  }
}
