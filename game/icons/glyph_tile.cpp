/*
 * Paints icons from signed distance functions and puts them in the asset database. The shape
 * functions give the distance to an outline in pixels, and PaintTile turns distances into pixel
 * coverage. IconPainting starts one PaintTile job per icon on the shared pool, and its AddTo waits
 * for the batch before it moves the textures out. AddIcons does both at once, for the icons still
 * missing.
 */
#include "game/icons/glyph_tile.h"

#include <cmath>
#include <functional>

#include <glm/geometric.hpp>

#include "engine/core/work_pool.h"
#include "engine/data/asset_database.h"
#include "engine/render/sprite.h"

namespace glyph {

float Circle(glm::vec2 p, glm::vec2 centre, float radius) {
  return glm::length(p - centre) - radius;
}

float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float round) {
  // Measures to a box shrunk by `round`, then takes `round` off again to round the corners. The
  // first term below is the distance outside, the second the depth inside. For half {20, 14} and
  // round 4, the centre has d = (-16, -10), giving 0 - 10 - 4 = -14, its distance to the nearest
  // side.
  const glm::vec2 d = glm::abs(p - centre) - half + glm::vec2(round);
  return glm::length(glm::max(d, glm::vec2(0.f))) + std::min(std::max(d.x, d.y), 0.f) - round;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float width) {
  const glm::vec2 pa = p - a, ba = b - a;
  // The nearest point's position along the segment, clamped to its ends, which gives the stroke
  // round caps. `a` and `b` must differ, as the squared length between them is the divisor.
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
  return glm::length(pa - ba * h) - width * 0.5f;
}

float ConvexPolygon(glm::vec2 p, std::initializer_list<glm::vec2> corners) {
  const glm::vec2* at = corners.begin();
  const std::size_t count = corners.size();
  auto edge = [p](glm::vec2 from, glm::vec2 to) {
    const glm::vec2 e = to - from;
    return (e.x * (p.y - from.y) - e.y * (p.x - from.x)) / glm::length(e);
  };
  const glm::vec2 ab = at[1] - at[0], ac = at[2] - at[0];
  // The first three corners tell which way round the polygon goes, so there must be at least three
  // and these must not lie on one line. The sign makes the inside positive for either direction.
  const float orientation = ab.x * ac.y - ab.y * ac.x > 0.f ? 1.f : -1.f;
  float inside = orientation * edge(at[0], at[1]);
  for (std::size_t i = 1; i < count; ++i) {
    // The remainder joins the last corner back to the first, closing the outline.
    inside = std::min(inside, orientation * edge(at[i], at[(i + 1) % count]));
  }
  return -inside;
}

float Triangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return ConvexPolygon(p, {a, b, c});
}

float Ring(glm::vec2 p, glm::vec2 centre, float radius, float width) {
  return std::abs(Circle(p, centre, radius)) - width * 0.5f;
}

float Plus(glm::vec2 p, glm::vec2 centre, float arm, float width) {
  return Union({Segment(p, centre - glm::vec2(arm, 0.f), centre + glm::vec2(arm, 0.f), width),
                Segment(p, centre - glm::vec2(0.f, arm), centre + glm::vec2(0.f, arm), width)});
}

std::unique_ptr<engine::Texture> PaintTile(engine::Color tile, const Shape& glyph, int size,
                                           float round) {
  auto texture = std::make_unique<engine::Texture>(size, size);
  const float half = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // Coverage fades over one pixel around the edge: distance -0.5 gives 1, 0 gives 0.5 and 0.5
      // gives 0. The one-pixel inset puts the outermost pixel centres 0.5 outside the box, so they
      // stay transparent.
      const float tileCover =
          std::clamp(0.5f - Box(p, {half, half}, {half - 1.f, half - 1.f}, round), 0.f, 1.f);
      const float glyphCover = std::clamp(0.5f - glyph(p), 0.f, 1.f);
      // A lighter top half gives the tile a little depth.
      const float shade = 1.f + 0.12f * (1.f - static_cast<float>(y) / static_cast<float>(size));
      // Capped because the shade reaches 1.12 in the top row: a full channel would become about
      // 286 and wrap in its byte.
      const float r = std::min(tile.r * shade, 1.f), g = std::min(tile.g * shade, 1.f),
                  b = std::min(tile.b * shade, 1.f);
      auto mix = [glyphCover](float channel) { return channel + (1.f - channel) * glyphCover; };
      std::uint8_t* pixel = &texture->pixels[static_cast<std::size_t>((y * size + x) * 4)];
      pixel[0] = static_cast<std::uint8_t>(std::lround(mix(r) * 255.f));
      pixel[1] = static_cast<std::uint8_t>(std::lround(mix(g) * 255.f));
      pixel[2] = static_cast<std::uint8_t>(std::lround(mix(b) * 255.f));
      pixel[3] = static_cast<std::uint8_t>(std::lround(tileCover * 255.f));
    }
  }
  return texture;
}

namespace {

constexpr int kIconSize = 96;

}  // namespace

IconPainting::IconPainting(std::string folder, std::vector<Icon> icons)
    : tiles_(std::make_unique<Tiles>(Tiles{std::move(folder), std::move(icons), {}})) {
  // Sized before the jobs are made, since they hold references into both vectors; neither may be
  // resized while the batch runs.
  tiles_->painted.resize(tiles_->icons.size());
  // A tile reads only its icon and writes only its own slot.
  std::vector<std::function<void()>> jobs;
  for (std::size_t i = 0; i < tiles_->icons.size(); ++i) {
    jobs.emplace_back([&icon = tiles_->icons[i], &tile = tiles_->painted[i]] {
      tile = PaintTile(icon.tile, icon.glyph, kIconSize, 18.f);
    });
  }
  batch_ = engine::SharedWorkPool().Start(std::move(jobs));
}

void IconPainting::AddTo(engine::AssetDatabase& assets) {
  batch_.Wait();
  const std::string& folder = tiles_->folder;
  for (std::size_t i = 0; i < tiles_->icons.size(); ++i) {
    const Icon& icon = tiles_->icons[i];
    const std::string spritePath = "sprites/" + folder + "/" + icon.name;
    // A slot is empty once its texture has been moved out, so a second call adds nothing from it.
    if (!tiles_->painted[i] || assets.IsLoaded(spritePath)) continue;
    auto sprite = std::make_unique<engine::Sprite>();
    // The texture goes in first, because the sprite needs the pointer that Add returns.
    sprite->texture = static_cast<engine::Texture*>(
        assets.Add("textures/" + folder + "/" + icon.name, std::move(tiles_->painted[i])));
    sprite->pixelsPerUnit = static_cast<float>(kIconSize);
    assets.Add(spritePath, std::move(sprite));
  }
}

void AddIcons(engine::AssetDatabase& assets, const std::string& folder,
              const std::vector<Icon>& icons) {
  std::vector<Icon> missing;
  for (const Icon& icon : icons) {
    if (!assets.IsLoaded("sprites/" + folder + "/" + icon.name)) missing.push_back(icon);
  }
  IconPainting(folder, std::move(missing)).AddTo(assets);
}

}  // namespace glyph
