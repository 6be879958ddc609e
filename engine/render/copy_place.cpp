#include "engine/render/copy_place.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The rectangles' common part; false (and `out` empty) when they share no pixel.
bool Intersect(RasterRect a, RasterRect b, RasterRect& out) {
  const int x0 = std::max(a.x, b.x);
  const int y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w);
  const int y1 = std::min(a.y + a.h, b.y + b.h);
  if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0 || x1 <= x0 || y1 <= y0) {
    out = {};
    return false;
  }
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

// One axis of SDL's clipping of a scaled copy to its clip, in floating point: the texels
// [`from`, `from` + `texels`) and pixels [`at`, `at` + `pixels`) cut to the clip's [0, `room`)
// (clip-relative), rounded to whole texels and pixels as positions and sizes apart.
void ClipAxis(int from, int texels, int at, int pixels, int clipAt, int room, int& fromOut,
              int& texelsOut, int& atOut, int& pixelsOut) {
  const double scaling = static_cast<double>(pixels) / texels;
  double src0 = from;
  double src1 = src0 + texels;
  double dst0 = static_cast<double>(at) - clipAt;
  double dst1 = static_cast<double>(at) + pixels - clipAt;
  if (dst0 < 0) {
    src0 -= dst0 / scaling;
    dst0 = 0;
  }
  if (dst1 > room) {
    src1 -= (dst1 - room) / scaling;
    dst1 = room;
  }
  dst0 += clipAt;
  dst1 += clipAt;
  fromOut = static_cast<int>(std::round(src0));
  texelsOut = static_cast<int>(std::round(src1 - src0));
  atOut = static_cast<int>(std::round(dst0));
  pixelsOut = static_cast<int>(std::round(dst1 - dst0));
}

}  // namespace

bool PlaceCopy(RasterRect part, glm::ivec2 texture, RasterRect rect, RasterRect clip,
               glm::ivec2 surface, CopyPlace& place) {
  RasterRect cut;
  if (!Intersect(clip, {0, 0, surface.x, surface.y}, cut)) return false;
  const bool scaled = part.w != rect.w || part.h != rect.h;
  const bool sticksOut =
      rect.x < 0 || rect.y < 0 || rect.x + rect.w > surface.x || rect.y + rect.h > surface.y;
  if (!scaled || sticksOut) {
    // The whole part at the rectangle's size, then cut to the clip pixel for pixel.
    place.part = part;
    place.width = rect.w;
    place.height = rect.h;
    if (!Intersect(rect, cut, place.shown)) return false;
    place.fromX = place.shown.x - rect.x;
    place.fromY = place.shown.y - rect.y;
    return true;
  }
  RasterRect texels;
  RasterRect pixels;
  ClipAxis(part.x, part.w, rect.x, rect.w, cut.x, cut.w, texels.x, texels.w, pixels.x, pixels.w);
  ClipAxis(part.y, part.h, rect.y, rect.h, cut.y, cut.h, texels.y, texels.h, pixels.y, pixels.h);
  // Rounded apart, the texels may reach one past the part, but not past the texture.
  if (!Intersect(texels, {0, 0, texture.x, texture.y}, texels) || !Intersect(pixels, cut, pixels)) {
    return false;
  }
  place.part = texels;
  place.width = pixels.w;
  place.height = pixels.h;
  place.fromX = 0;
  place.fromY = 0;
  place.shown = pixels;
  return true;
}

}  // namespace engine
