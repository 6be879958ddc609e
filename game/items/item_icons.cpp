#include "game/items/item_icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/data/asset_database.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace {

constexpr int kSize = 96;

// Signed distances in pixels (negative inside), on a 96-pixel canvas with y down.
using Shape = std::function<float(glm::vec2)>;

float Circle(glm::vec2 p, glm::vec2 centre, float radius) {
  return glm::length(p - centre) - radius;
}
float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float round = 0.f) {
  const glm::vec2 d = glm::abs(p - centre) - half + glm::vec2(round);
  return glm::length(glm::max(d, glm::vec2(0.f))) + std::min(std::max(d.x, d.y), 0.f) - round;
}
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float width) {
  const glm::vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
  return glm::length(pa - ba * h) - width * 0.5f;
}
// A filled triangle, corners in any order; outside, the distance is approximate (enough for
// edge smoothing).
float Triangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  auto edge = [p](glm::vec2 from, glm::vec2 to) {
    const glm::vec2 e = to - from;
    return (e.x * (p.y - from.y) - e.y * (p.x - from.x)) / glm::length(e);
  };
  const glm::vec2 ab = b - a, ac = c - a;
  const float orientation = ab.x * ac.y - ab.y * ac.x > 0.f ? 1.f : -1.f;
  return -std::min({orientation * edge(a, b), orientation * edge(b, c), orientation * edge(c, a)});
}
float Subtract(float from, float cut) {
  return std::max(from, -cut);
}
float Union(std::initializer_list<float> distances) {
  return std::min(distances);
}
float Plus(glm::vec2 p, glm::vec2 centre, float arm, float width) {
  return Union({Segment(p, centre - glm::vec2(arm, 0.f), centre + glm::vec2(arm, 0.f), width),
                Segment(p, centre - glm::vec2(0.f, arm), centre + glm::vec2(0.f, arm), width)});
}

struct Icon {
  const char* name;
  engine::Color tile;
  Shape glyph;
};

std::vector<Icon> Icons() {
  using glm::vec2;
  return {
      {"speed", engine::Color::FromBytes(232, 84, 60),
       [](vec2 p) {  // two chevrons pointing right
         return Union({Segment(p, {26, 28}, {46, 48}, 9), Segment(p, {46, 48}, {26, 68}, 9),
                       Segment(p, {48, 28}, {68, 48}, 9), Segment(p, {68, 48}, {48, 68}, 9)});
       }},
      {"camera_shake", engine::Color::FromBytes(124, 84, 200),
       [](vec2 p) {  // a camera between shake marks
         return Union({Subtract(Box(p, {48, 52}, {20, 14}, 4), Circle(p, {48, 52}, 8)),
                       Circle(p, {48, 52}, 4), Box(p, {40, 35}, {7, 4}),
                       Segment(p, {15, 40}, {15, 64}, 5), Segment(p, {81, 40}, {81, 64}, 5)});
       }},
      {"cup_count", engine::Color::FromBytes(206, 120, 54),
       [](vec2 p) {  // a cup with a plus
         const float cone = Triangle(p, {14, 76}, {58, 76}, {36, 4});
         return Union({std::max(cone, 26.f - p.y), Plus(p, {72, 38}, 12, 7)});
       }},
      {"shuffle_count", engine::Color::FromBytes(48, 150, 200),
       [](vec2 p) {  // two crossing arrows
         return Union({Segment(p, {22, 30}, {66, 66}, 7), Segment(p, {22, 66}, {66, 30}, 7),
                       Triangle(p, {76, 74}, {58, 72}, {74, 56}),
                       Triangle(p, {76, 22}, {58, 24}, {74, 40})});
       }},
      {"advertisement", engine::Color::FromBytes(60, 160, 90),
       [](vec2 p) {  // a screen with a play mark
         const float screen =
             Subtract(Box(p, {48, 46}, {30, 22}, 5), Box(p, {48, 46}, {24, 16}, 3));
         return Union({screen, Triangle(p, {42, 36}, {42, 56}, {58, 46}),
                       Segment(p, {36, 76}, {60, 76}, 6)});
       }},
      {"ball_count", engine::Color::FromBytes(220, 170, 40),
       [](vec2 p) {  // a ball with a plus
         return Union({Circle(p, {38, 54}, 20), Plus(p, {72, 30}, 12, 7)});
       }},
  };
}

std::unique_ptr<engine::Texture> Paint(const Icon& icon) {
  auto texture = std::make_unique<engine::Texture>(kSize, kSize);
  const float half = kSize * 0.5f;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float tileCover =
          std::clamp(0.5f - Box(p, {half, half}, {half - 1.f, half - 1.f}, 18.f), 0.f, 1.f);
      const float glyphCover = std::clamp(0.5f - icon.glyph(p), 0.f, 1.f);
      // A lighter top half gives the tile a little depth.
      const float shade = 1.f + 0.12f * (1.f - static_cast<float>(y) / kSize);
      const float r = std::min(icon.tile.r * shade, 1.f), g = std::min(icon.tile.g * shade, 1.f),
                  b = std::min(icon.tile.b * shade, 1.f);
      auto mix = [glyphCover](float tile) { return tile + (1.f - tile) * glyphCover; };
      std::uint8_t* pixel = &texture->pixels[static_cast<std::size_t>((y * kSize + x) * 4)];
      pixel[0] = static_cast<std::uint8_t>(std::lround(mix(r) * 255.f));
      pixel[1] = static_cast<std::uint8_t>(std::lround(mix(g) * 255.f));
      pixel[2] = static_cast<std::uint8_t>(std::lround(mix(b) * 255.f));
      pixel[3] = static_cast<std::uint8_t>(std::lround(tileCover * 255.f));
    }
  }
  return texture;
}

}  // namespace

void AddItemIcons(engine::AssetDatabase& assets) {
  for (const Icon& icon : Icons()) {
    const std::string spritePath = std::string("sprites/items/") + icon.name;
    if (assets.IsLoaded(spritePath)) continue;
    auto sprite = std::make_unique<engine::Sprite>();
    sprite->texture = static_cast<engine::Texture*>(
        assets.Add(std::string("textures/items/") + icon.name, Paint(icon)));
    sprite->pixelsPerUnit = static_cast<float>(kSize);
    assets.Add(spritePath, std::move(sprite));
  }
}
