#include "engine/render/quad_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/render/pixel_lanes.h"
#include "engine/render/rect_raster.h"

namespace engine {
namespace {

// Corners farther out than this are left to SDL: its 32-bit edge arithmetic holds up to here.
constexpr float kFarthest = 8000.f;

// A vertex in half pixels (SDL's fixed point), or a texel.
struct Point {
  int x = 0;
  int y = 0;
};

std::int64_t Cross(Point a, Point b, std::int64_t cx, std::int64_t cy) {
  return std::int64_t{b.x - a.x} * (cy - a.y) - std::int64_t{b.y - a.y} * (cx - a.x);
}

bool IsTopLeft(Point a, Point b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {
  const std::int64_t q = n / d;
  return (n % d != 0 && (n < 0) != (d < 0)) ? q - 1 : q;
}

RasterRect Intersect(RasterRect a, RasterRect b) {
  const int x0 = std::max(a.x, b.x);
  const int y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w);
  const int y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// One triangle set up as SDL sets it up: edge values at the first visited pixel's centre, their
// steps a pixel right and a row down, the top-left biases, and the texture's numerators.
struct Triangle {
  RasterRect box;  // visited pixels, clipped
  std::int64_t area = 0;
  std::int64_t w[3]{};
  std::int64_t dx[3]{};
  std::int64_t dy[3]{};
  std::int64_t bias[3]{};
  // Texel x and y of a pixel are (w0 * s0 + w1 * s1 + s2 * area) / area per axis.
  std::int64_t su[3]{};  // u: s2s0, s2s1, s2 * area
  std::int64_t sv[3]{};
};

enum class SetUpResult { Nothing, Draws, Unsupported };

SetUpResult SetUp(Point d0, Point d1, Point d2, Point s0, Point s1, Point s2, Point texels,
                  RasterRect clip, Triangle& t) {
  const std::int64_t signedArea = Cross(d0, d1, d2.x, d2.y);
  if (signedArea == 0) return SetUpResult::Nothing;
  const int minX = std::min({d0.x, d1.x, d2.x});
  const int maxX = std::max({d0.x, d1.x, d2.x});
  const int minY = std::min({d0.y, d1.y, d2.y});
  const int maxY = std::max({d0.y, d1.y, d2.y});
  t.box = Intersect({minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1}, clip);
  if (t.box.w <= 0 || t.box.h <= 0) return SetUpResult::Nothing;

  // Texture coordinates reach the largest texel included: the largest are one less.
  const int maxU = std::max({s0.x, s1.x, s2.x});
  const int maxV = std::max({s0.y, s1.y, s2.y});
  if (maxU > std::min({s0.x, s1.x, s2.x})) {
    for (Point* s : {&s0, &s1, &s2})
      if (s->x == maxU) --s->x;
  }
  if (maxV > std::min({s0.y, s1.y, s2.y})) {
    for (Point* s : {&s0, &s1, &s2})
      if (s->y == maxV) --s->y;
  }
  // A texture coordinate of 1 on all three corners would read past the texture.
  if (std::max({s0.x, s1.x, s2.x}) >= texels.x || std::max({s0.y, s1.y, s2.y}) >= texels.y) {
    return SetUpResult::Unsupported;
  }

  const bool clockwise = signedArea > 0;
  const std::int64_t sign = clockwise ? 1 : -1;
  t.area = signedArea * sign;
  const std::int64_t px = std::int64_t{t.box.x} * 2 + 1;
  const std::int64_t py = std::int64_t{t.box.y} * 2 + 1;
  const Point edges[3][2] = {{d1, d2}, {d2, d0}, {d0, d1}};
  for (int i = 0; i < 3; ++i) {
    const Point a = edges[i][0];
    const Point b = edges[i][1];
    t.w[i] = sign * Cross(a, b, px, py);
    t.dx[i] = sign * 2 * (a.y - b.y);
    t.dy[i] = sign * 2 * (b.x - a.x);
    t.bias[i] = IsTopLeft(a, b, clockwise) ? 0 : -1;
  }
  t.su[0] = s0.x - s2.x;
  t.su[1] = s1.x - s2.x;
  t.su[2] = std::int64_t{s2.x} * t.area;
  t.sv[0] = s0.y - s2.y;
  t.sv[1] = s1.y - s2.y;
  t.sv[2] = std::int64_t{s2.y} * t.area;
  // SDL keeps a texel times the area in 32 bits.
  constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
  return t.su[2] <= kLargest && t.sv[2] <= kLargest ? SetUpResult::Draws : SetUpResult::Unsupported;
}

// Narrows [lo, hi) to the x where value + step * x >= 0.
void Narrow(std::int64_t value, std::int64_t step, int& lo, int& hi) {
  if (step == 0) {
    if (value < 0) hi = lo;
  } else if (step > 0) {
    if (value < 0) {
      lo = static_cast<int>(std::clamp<std::int64_t>((-value + step - 1) / step, lo, hi));
    }
  } else if (value < 0) {
    hi = lo;
  } else {
    hi = static_cast<int>(std::clamp<std::int64_t>(value / -step + 1, lo, hi));
  }
}

// A texel coordinate along a span: the quotient and remainder of a numerator that grows by a
// fixed step a pixel, so no division is made per pixel.
struct Stepper {
  std::int64_t q = 0;
  std::int64_t r = 0;
  std::int64_t dq = 0;
  std::int64_t dr = 0;
  std::int64_t area = 1;

  Stepper(const std::int64_t (&s)[3], std::int64_t w0, std::int64_t w1, std::int64_t dx0,
          std::int64_t dx1, std::int64_t a)
      : area(a) {
    const std::int64_t n = w0 * s[0] + w1 * s[1] + s[2];
    q = n / area;
    r = n % area;
    dq = FloorDiv(dx0 * s[0] + dx1 * s[1], area);
    dr = dx0 * s[0] + dx1 * s[1] - dq * area;
  }
  void Step() {
    q += dq;
    r += dr;
    if (r >= area) {
      r -= area;
      ++q;
    }
  }
};

// Calls plot(row, x0, x1, w0, w1) for each row's span of pixels inside the triangle, less the
// row's hidden pixels: `row` is the row's first visited pixel, w0 and w1 the edge values at x0.
template <class Plot>
void Walk(const RasterTarget& target, const Triangle& t, Plot plot,
          const RasterSpans* hidden = nullptr) {
  std::uint8_t* row = target.pixels + std::int64_t{t.box.y} * target.pitch + t.box.x * 4;
  std::int64_t w[3] = {t.w[0], t.w[1], t.w[2]};
  const auto piece = [&](std::uint8_t* at, int x0, int x1) {
    if (x0 < x1) {
      plot(reinterpret_cast<std::uint32_t*>(at), x0, x1, w[0] + t.dx[0] * x0, w[1] + t.dx[1] * x0);
    }
  };
  for (int y = 0; y < t.box.h; ++y, row += target.pitch) {
    int lo = 0;
    int hi = t.box.w;
    for (int i = 0; i < 3; ++i)
      Narrow(w[i] + t.bias[i], t.dx[i], lo, hi);
    const std::size_t at = static_cast<std::size_t>(t.box.y + y);
    if (hidden && at < hidden->lo.size() && hidden->lo[at] < hidden->hi[at]) {
      piece(row, lo, std::min(hi, hidden->lo[at] - t.box.x));
      piece(row, std::max(lo, hidden->hi[at] - t.box.x), hi);
    } else {
      piece(row, lo, hi);
    }
    for (int i = 0; i < 3; ++i)
      w[i] += t.dy[i];
  }
}

// Calls texel(pixel, index) for each pixel of the span [x0, x1) of `row`, with the index of its
// texel in a table `width` texels wide, from the texel coordinates `u` and `v` at x0. Even and
// odd pixels each step two at a time, so their carries do not wait on each other; each walk
// steps both coordinates together through one index. No division is made.
template <class Texel>
void EachTexel(std::uint32_t* row, int x0, int x1, const Stepper& u, const Stepper& v,
               std::int64_t width, Texel texel) {
  struct Pair {
    std::int64_t index, ru, rv;
  };
  const std::int64_t area = u.area;
  // Two pixels' step from one pixel's, the remainders' carry folded into the quotient.
  const auto twice = [area](const Stepper& s, std::int64_t& dq, std::int64_t& dr) {
    const bool carry = 2 * s.dr >= area;
    dq = 2 * s.dq + (carry ? 1 : 0);
    dr = 2 * s.dr - (carry ? area : 0);
  };
  std::int64_t dqu = 0;
  std::int64_t dru = 0;
  std::int64_t dqv = 0;
  std::int64_t drv = 0;
  twice(u, dqu, dru);
  twice(v, dqv, drv);
  Stepper oddU = u;
  Stepper oddV = v;
  oddU.Step();
  oddV.Step();
  Pair even{v.q * width + u.q, u.r, v.r};
  Pair odd{oddV.q * width + oddU.q, oddU.r, oddV.r};
  const std::int64_t step = dqv * width + dqu;
  const auto advance = [&](Pair& p) {
    p.ru += dru;
    p.rv += drv;
    const bool carryU = p.ru >= area;
    const bool carryV = p.rv >= area;
    p.ru -= carryU ? area : 0;
    p.rv -= carryV ? area : 0;
    p.index += step + (carryU ? 1 : 0) + (carryV ? width : 0);
  };
  int x = x0;
  for (; x + 1 < x1; x += 2) {
    texel(row + x, even.index);
    texel(row + x + 1, odd.index);
    advance(even);
    advance(odd);
  }
  if (x < x1) texel(row + x, even.index);
}

// The same walk for the eight-lane gather.
TexelSteps StepsOf(const Stepper& u, const Stepper& v, std::int64_t width) {
  return {v.q * width + u.q, u.r, v.r, u.dq, u.dr, v.dq, v.dr, u.area, width};
}

Point Fixed(glm::vec2 corner) {
  return {static_cast<int>(corner.x) * 2, static_cast<int>(corner.y) * 2};
}

Point Texel(glm::vec2 uv, int width, int height) {
  return {static_cast<int>(uv.x * static_cast<float>(width)),
          static_cast<int>(uv.y * static_cast<float>(height))};
}

// The quad's triangles that draw anything, in drawing order, and how many there are; -1 when
// one of them cannot be drawn as SDL would draw it.
int SetUpQuad(const RasterTarget& target, RasterRect clip, const RasterQuad& quad, int width,
              int height, Triangle (&triangles)[2]) {
  // A fill reads no texel.
  const Point texels = width > 0 ? Point{width, height} : Point{2, 2};
  clip = Intersect(clip, {0, 0, target.width, target.height});
  Point d[4];
  Point s[4];
  for (int i = 0; i < 4; ++i) {
    d[i] = Fixed(quad.corners[i]);
    s[i] = width > 0 ? Texel(quad.uvs[i], width, height) : Point{};
  }
  static constexpr int kCorners[2][3] = {{0, 1, 2}, {0, 2, 3}};
  int count = 0;
  for (const auto& k : kCorners) {
    switch (SetUp(d[k[0]], d[k[1]], d[k[2]], s[k[0]], s[k[1]], s[k[2]], texels, clip,
                  triangles[count])) {
      case SetUpResult::Nothing:
        break;
      case SetUpResult::Draws:
        ++count;
        break;
      case SetUpResult::Unsupported:
        return -1;
    }
  }
  return count;
}

std::uint32_t Scale(std::uint32_t channel, std::uint32_t by) {
  return channel * by / 255;
}

}  // namespace

bool RasterDraws(const RasterQuad& quad) {
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 c = quad.corners[i];
    if (!(std::abs(c.x) < kFarthest && std::abs(c.y) < kFarthest)) return false;
    const glm::vec2 uv = quad.uvs[i];
    if (!(uv.x >= 0.f && uv.x <= 1.f && uv.y >= 0.f && uv.y <= 1.f)) return false;
    for (int j = 0; j < i; ++j) {
      if (quad.corners[j].x == c.x || quad.corners[j].y == c.y) return false;
    }
  }
  return true;
}

bool RasterCoversOnce(const RasterQuad& quad) {
  Point d[4];
  for (int i = 0; i < 4; ++i)
    d[i] = Fixed(quad.corners[i]);
  const std::int64_t first = Cross(d[0], d[1], d[2].x, d[2].y);
  const std::int64_t second = Cross(d[0], d[2], d[3].x, d[3].y);
  return (first >= 0 && second >= 0) || (first <= 0 && second <= 0);
}

bool FillQuad(const RasterTarget& target, RasterRect clip, const RasterQuad& quad,
              std::uint32_t pixel, const RasterSpans* hidden) {
  Triangle triangles[2];
  const int count = SetUpQuad(target, clip, quad, 0, 0, triangles);
  for (int i = 0; i < count; ++i) {
    Walk(
        target, triangles[i],
        [&](std::uint32_t* row, int x0, int x1, std::int64_t, std::int64_t) {
          FillPixels(row + x0, x1 - x0, pixel);
        },
        hidden);
  }
  return count >= 0;
}

// Where a texel coordinate that moves less than a texel a pixel, either way, moves on: the
// pixels, counted along the span, at which its remainder carries over (or, going down, borrows,
// which is a carry of the remainder counted from the top). Each gap is `whole` or one more, as
// `excess` says, so no division is made per carry.
class Carries {
 public:
  explicit Carries(const Stepper& s)
      : direction_(s.dq == 0 ? 1 : -1), step_(s.dq == 0 ? s.dr : s.area - s.dr) {
    if (step_ == 0) return;
    const std::int64_t r = s.dq == 0 ? s.r : s.area - 1 - s.r;
    next_ = (s.area - r + step_ - 1) / step_;
    excess_ = next_ * step_ - (s.area - r);
    whole_ = s.area / step_;
    rest_ = s.area % step_;
  }
  // Whether the coordinate moves by at most a texel every `pixels` pixels.
  static bool Slow(const Stepper& s, std::int64_t pixels) {
    return (s.dq == 0 && s.dr * pixels <= s.area) ||
           (s.dq == -1 && (s.area - s.dr) * pixels <= s.area);
  }
  std::int64_t next() const { return next_; }
  int direction() const { return direction_; }  // of the texel at each carry
  void Advance() {
    const bool longer = rest_ > excess_;
    next_ += whole_ + (longer ? 1 : 0);
    excess_ += (longer ? step_ : 0) - rest_;
  }

 private:
  static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
  int direction_;
  std::int64_t step_;
  std::int64_t next_ = kNever;
  std::int64_t excess_ = 0;
  std::int64_t whole_ = 0;
  std::int64_t rest_ = 0;
};

// Copies table pixels along a span where neither texel coordinate moves a whole texel a pixel:
// runs of one texel are filled at once.
constexpr std::int64_t kBlock = 16;

void CopyRuns(std::uint32_t* row, int x0, int x1, const Stepper& u, const Stepper& v,
              const RasterTable& table) {
  Carries acrossU(u);
  Carries acrossV(v);
  std::int64_t index = v.q * table.width + u.q;
  std::int64_t x = 0;
  const std::int64_t length = x1 - x0;
  row += x0;
  while (x < length) {
    const std::int64_t change = std::min({acrossU.next(), acrossV.next(), length});
    const std::uint32_t pixel = table.pixels[index];
    // A fixed block is cheaper than a loop whose length changes from run to run; the next run
    // writes over what it overshoots.
    if (length - x >= kBlock) {
      std::fill_n(row + x, kBlock, pixel);
      if (change - x > kBlock) std::fill(row + x + kBlock, row + change, pixel);
    } else {
      std::fill(row + x, row + change, pixel);
    }
    x = change;
    if (acrossU.next() == x) {
      index += acrossU.direction();
      acrossU.Advance();
    }
    if (acrossV.next() == x) {
      index += acrossV.direction() * table.width;
      acrossV.Advance();
    }
  }
}

bool CopyQuad(const RasterTarget& target, RasterRect clip, const RasterQuad& quad,
              const RasterTable& table, const RasterSpans* hidden) {
  Triangle triangles[2];
  const int count = SetUpQuad(target, clip, quad, table.width, table.height, triangles);
  const std::int64_t width = table.width;
  for (int i = 0; i < count; ++i) {
    const Triangle& t = triangles[i];
    const auto span = [&](std::uint32_t* row, int x0, int x1, std::int64_t w0, std::int64_t w1) {
      const Stepper u(t.su, w0, w1, t.dx[0], t.dx[1], t.area);
      const Stepper v(t.sv, w0, w1, t.dx[0], t.dx[1], t.area);
      // Runs pay off when they are long: a texel a few pixels wide.
      if (Carries::Slow(u, 4) && Carries::Slow(v, 4)) {
        CopyRuns(row, x0, x1, u, v, table);
        return;
      }
      if (GatherTexels(row + x0, x1 - x0, StepsOf(u, v, width), table.pixels,
                       width * table.height)) {
        return;
      }
      EachTexel(row, x0, x1, u, v, width,
                [&](std::uint32_t* pixel, std::int64_t index) { *pixel = table.pixels[index]; });
    };
    Walk(target, t, span, hidden);
  }
  return count >= 0;
}

// Per row, each triangle's span of the quad's pixels (empty when lo >= hi), in target pixels:
// lo, hi, lo, hi a row. False when CopyQuad would answer false.
bool QuadRows(const RasterTarget& target, RasterRect clip, const RasterQuad& quad, int tableWidth,
              int tableHeight, std::vector<int>& rows) {
  Triangle triangles[2];
  const int count = SetUpQuad(target, clip, quad, tableWidth, tableHeight, triangles);
  if (count < 0) return false;
  rows.assign(static_cast<std::size_t>(target.height) * 4, 0);
  for (int i = 0; i < count; ++i) {
    const Triangle& t = triangles[i];
    Walk(target, t, [&](std::uint32_t* row, int x0, int x1, std::int64_t, std::int64_t) {
      const auto y = (reinterpret_cast<std::uint8_t*>(row) - target.pixels) / target.pitch;
      rows[y * 4 + i * 2] = t.box.x + x0;
      rows[y * 4 + i * 2 + 1] = t.box.x + x1;
    });
  }
  return true;
}

bool ClearAround(const RasterTarget& target, RasterRect clip, const RasterQuad& quad,
                 int tableWidth, int tableHeight, std::uint32_t pixel, std::vector<int>& rows) {
  if (!QuadRows(target, clip, quad, tableWidth, tableHeight, rows)) return false;
  for (int y = 0; y < target.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(target.pixels + std::int64_t{y} * target.pitch);
    int spans[2][2] = {{rows[y * 4], rows[y * 4 + 1]}, {rows[y * 4 + 2], rows[y * 4 + 3]}};
    if (spans[1][0] < spans[0][0]) std::swap(spans[0], spans[1]);
    int x = 0;
    for (const auto& span : spans) {
      if (span[0] >= span[1]) continue;
      if (span[0] > x) FillPixels(row + x, span[0] - x, pixel);
      x = std::max(x, span[1]);
    }
    FillPixels(row + x, target.width - x, pixel);
  }
  return true;
}

bool CoverSpans(const RasterTarget& target, RasterRect clip, const RasterQuad& quad, int tableWidth,
                int tableHeight, RasterSpans& covered, std::vector<int>& rows) {
  covered.lo.clear();
  covered.hi.clear();
  if (!QuadRows(target, clip, quad, tableWidth, tableHeight, rows)) return false;
  covered.lo.resize(static_cast<std::size_t>(target.height));
  covered.hi.resize(static_cast<std::size_t>(target.height));
  for (int y = 0; y < target.height; ++y) {
    int lo = rows[y * 4];
    int hi = rows[y * 4 + 1];
    const int lo2 = rows[y * 4 + 2];
    const int hi2 = rows[y * 4 + 3];
    // The two triangles' spans as one where they meet; else the first alone.
    if (lo >= hi) {
      lo = lo2;
      hi = hi2;
    } else if (lo2 < hi2 && lo2 <= hi && hi2 >= lo) {
      lo = std::min(lo, lo2);
      hi = std::max(hi, hi2);
    }
    covered.lo[y] = lo;
    covered.hi[y] = hi;
  }
  return true;
}

bool BlendQuad(const RasterTarget& target, RasterRect clip, const RasterQuad& quad,
               const RasterTable& premultiplied, const RasterSpans* hidden) {
  Triangle triangles[2];
  const int count =
      SetUpQuad(target, clip, quad, premultiplied.width, premultiplied.height, triangles);
  const std::int64_t width = premultiplied.width;
  // A span's texels are gathered a piece at a time, then blended as a row.
  constexpr int kPiece = 256;
  std::uint32_t texels[kPiece];
  for (int i = 0; i < count; ++i) {
    const Triangle& t = triangles[i];
    Walk(
        target, t,
        [&](std::uint32_t* row, int x0, int x1, std::int64_t w0, std::int64_t w1) {
          for (int from = x0; from < x1; from += kPiece) {
            const int to = std::min(x1, from + kPiece);
            std::uint32_t* start = row + from;
            const std::int64_t a = w0 + t.dx[0] * (from - x0);
            const std::int64_t b = w1 + t.dx[1] * (from - x0);
            const Stepper u(t.su, a, b, t.dx[0], t.dx[1], t.area);
            const Stepper v(t.sv, a, b, t.dx[0], t.dx[1], t.area);
            if (!GatherTexels(texels, to - from, StepsOf(u, v, width), premultiplied.pixels,
                              width * premultiplied.height)) {
              EachTexel(row, from, to, u, v, width, [&](std::uint32_t* pixel, std::int64_t index) {
                texels[pixel - start] = premultiplied.pixels[index];
              });
            }
            BlendRow(target, start, reinterpret_cast<const std::uint8_t*>(texels), to - from, 4);
          }
        },
        hidden);
  }
  return count >= 0;
}

std::uint32_t TintedOver(const RasterTarget& target, const std::uint8_t* texel, int bytesPerTexel,
                         const std::uint8_t (&tint)[4], bool blend,
                         const std::uint8_t (&under)[4]) {
  std::uint32_t r = texel[0];
  std::uint32_t g = texel[1];
  std::uint32_t b = texel[2];
  std::uint32_t a = bytesPerTexel == 4 ? texel[3] : 255u;
  if (tint[0] != 255 || tint[1] != 255 || tint[2] != 255) {
    r = Scale(r, tint[0]);
    g = Scale(g, tint[1]);
    b = Scale(b, tint[2]);
  }
  if (tint[3] != 255) a = Scale(a, tint[3]);
  if (!blend) return target.Pack(r, g, b, a);
  if (a < 255) {
    r = Scale(r, a);
    g = Scale(g, a);
    b = Scale(b, a);
  }
  const std::uint32_t rest = 255 - a;
  return target.Pack(r + Scale(under[0], rest), g + Scale(under[1], rest),
                     b + Scale(under[2], rest), a + Scale(under[3], rest));
}

}  // namespace engine
