#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// A picture in memory of 32-bit pixels, 8 bits a channel at the given shifts; without alpha
// the fourth byte is left zero.
struct RasterTarget {
  std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;  // bytes from a row to the next
  int rShift = 0;
  int gShift = 8;
  int bShift = 16;
  int aShift = 24;
  bool hasAlpha = true;

  std::uint32_t Pack(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) const {
    return r << rShift | g << gShift | b << bShift | (hasAlpha ? a << aShift : 0u);
  }
  bool SameLayout(const RasterTarget& other) const {
    return rShift == other.rShift && gShift == other.gShift && bShift == other.bShift &&
           aShift == other.aShift && hasAlpha == other.hasAlpha;
  }
};

// Pixels x, y (top-left origin), width, height; the part of the target that may be drawn.
struct RasterRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const RasterRect&) const = default;
};

// Texels of an RGBA32 or RGB24 picture, rows from the top, tightly packed.
struct RasterTexels {
  const std::uint8_t* bytes = nullptr;
  int width = 0;
  int height = 0;
  int bytesPerTexel = 4;
};

// A table of finished pixels in the target's format, one a texel: what a texel becomes on screen.
struct RasterTable {
  const std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
};

// A quad as SDL's software renderer draws a turned one: corners bottom-left, top-left,
// top-right, bottom-right in target pixels (top-left origin) are cut to whole pixels toward
// zero, the quad is the triangles (0, 1, 2) and (0, 2, 3), a pixel is drawn when its centre is
// inside (edges by the top-left rule), and a textured pixel takes the nearest texel of its
// barycentric texture coordinate, with the same integer arithmetic, so the pixels are SDL's
// own. Each triangle visits only the pixels inside it, not its whole bounding box.
struct RasterQuad {
  glm::vec2 corners[4];
  glm::vec2 uvs[4];  // per corner, 0..1, v down
};

// Whether the quad is one the raster draws: SDL draws quads whose corners share an x or a y as
// rectangles, and corners far outside any screen as it pleases.
bool RasterDraws(const RasterQuad& quad);

// Per row of the target, pixels [lo, hi) to leave alone (none when lo >= hi or the row has no
// entry): those an opaque quad drawn later covers, so drawing them first is wasted.
struct RasterSpans {
  std::vector<int> lo;
  std::vector<int> hi;
};

// Whether no pixel of the quad is drawn twice: its triangles turn the same way on the pixels.
bool RasterCoversOnce(const RasterQuad& quad);

// Each draw answers false, having drawn nothing, for a quad it cannot draw as SDL would (a
// texture so large that SDL's arithmetic overflows).

// Fills the quad's pixels inside `clip` with `pixel`.
bool FillQuad(const RasterTarget& target, RasterRect clip, const RasterQuad& quad,
              std::uint32_t pixel, const RasterSpans* hidden = nullptr);

// Copies the table's pixel for each of the quad's pixels inside `clip`.
bool CopyQuad(const RasterTarget& target, RasterRect clip, const RasterQuad& quad,
              const RasterTable& table, const RasterSpans* hidden = nullptr);

// Fills with `pixel` every pixel of the target that CopyQuad leaves alone for the same quad,
// clip and table size: a clear of the target before the quad is drawn, minus the pixels the
// quad covers anyway. `rows` is room it reuses.
bool ClearAround(const RasterTarget& target, RasterRect clip, const RasterQuad& quad,
                 int tableWidth, int tableHeight, std::uint32_t pixel, std::vector<int>& rows);

// The pixels CopyQuad draws for the quad, clip and table size, per row as one span (where a row
// has two apart, the first). `rows` is room it reuses. False when CopyQuad would answer false.
bool CoverSpans(const RasterTarget& target, RasterRect clip, const RasterQuad& quad, int tableWidth,
                int tableHeight, RasterSpans& covered, std::vector<int>& rows);

// Blends the table's pixels, premultiplied RGBA in memory order (a table of TintedOver's over
// nothing, in RGBA), over each of the quad's pixels inside `clip`: d = s + (255 - a) d / 255.
bool BlendQuad(const RasterTarget& target, RasterRect clip, const RasterQuad& quad,
               const RasterTable& premultiplied, const RasterSpans* hidden = nullptr);

// What a texel becomes when tinted by `tint` (0..255 a channel; colour then alpha) and, with
// `blend`, blended over a pixel of `under` (r, g, b, a; source over, not premultiplied), with
// SDL's integer formulas: the pixel in the target's format.
std::uint32_t TintedOver(const RasterTarget& target, const std::uint8_t* texel, int bytesPerTexel,
                         const std::uint8_t (&tint)[4], bool blend, const std::uint8_t (&under)[4]);

}  // namespace engine
