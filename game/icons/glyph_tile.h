#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/core/work_pool.h"
#include "engine/render/texture.h"

namespace engine {
class AssetDatabase;
}

// Icons painted in code: a tinted rounded tile with a white glyph. Glyphs are signed distances
// in pixels (negative inside) on the tile's canvas, y down, built from the shapes below.
namespace glyph {

using Shape = std::function<float(glm::vec2)>;

float Circle(glm::vec2 p, glm::vec2 centre, float radius);
float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float round = 0.f);
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float width);
// A filled convex polygon, corners in order either way round; outside, the distance is
// approximate (enough for edge smoothing).
float ConvexPolygon(glm::vec2 p, std::initializer_list<glm::vec2> corners);
// A filled triangle, corners in any order.
float Triangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c);
// A ring of `width` around a circle of `radius`.
float Ring(glm::vec2 p, glm::vec2 centre, float radius, float width);
inline float Subtract(float from, float cut) {
  return std::max(from, -cut);
}
inline float Union(std::initializer_list<float> distances) {
  return std::min(distances);
}
inline float Intersect(float a, float b) {
  return std::max(a, b);
}
float Plus(glm::vec2 p, glm::vec2 centre, float arm, float width);

// A `size`-pixel square tile of `tile` (lighter towards the top, corners rounded by `round`)
// with `glyph` in white over it; transparent outside the tile.
std::unique_ptr<engine::Texture> PaintTile(engine::Color tile, const Shape& glyph, int size,
                                           float round);

struct Icon {
  const char* name;
  engine::Color tile;
  Shape glyph;
};

// Icons being painted on the shared pool as 96-pixel tiles (corners rounded by 18 pixels) from
// the moment they are handed over, so that the caller can do other work meanwhile.
class IconPainting {
 public:
  IconPainting(std::string folder, std::vector<Icon> icons);

  // Waits for the painting and adds each icon to `assets` as the sprite "sprites/<folder>/<name>",
  // one world unit across, over its texture "textures/<folder>/<name>". Icons already there stay.
  // Once: the tiles move into `assets`.
  void AddTo(engine::AssetDatabase& assets);

 private:
  struct Tiles {
    std::string folder;
    std::vector<Icon> icons;
    std::vector<std::unique_ptr<engine::Texture>> painted;  // one per icon
  };
  std::unique_ptr<Tiles> tiles_;   // where the jobs paint: it stays put when the painting moves
  engine::WorkPool::Batch batch_;  // declared last, so it is waited for before tiles_ goes
};

// Paints the icons not in `assets` yet and adds them (IconPainting's AddTo).
void AddIcons(engine::AssetDatabase& assets, const std::string& folder,
              const std::vector<Icon>& icons);

}  // namespace glyph
