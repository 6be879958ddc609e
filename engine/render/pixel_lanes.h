#pragma once

#include <cstdint>

namespace engine {

// How the raster's pixel loops run: a pixel at a time, or eight pixels a step with the AVX2
// instructions of processors that have them. The pictures are the same either way.
enum class PixelLanes { One, Eight };

// Whether this processor runs eight lanes.
bool HasEightLanes();

// The lanes the raster uses now: eight where the processor has them, unless pinned to one.
PixelLanes UsedLanes();

// Pins the lanes used from now on (tests draw both ways); eight stays one where the processor
// lacks them.
void UseLanes(PixelLanes lanes);

// Sets `count` pixels from `at` to `pixel`.
void FillPixels(std::uint32_t* at, int count, std::uint32_t pixel);

// Blends premultiplied RGBA pixels (`step` bytes apart: 4, or 0 for one colour) over the pixels
// from `row`, whose bytes are RGBA, or BGRA when `bgra`, alpha last; without `keepAlpha` the
// row's alpha bytes come out 0. Blends as many of the first `count` pixels as eight lanes take,
// a multiple of eight, and returns how many; 0 when eight lanes are not in use.
int BlendPixels(std::uint32_t* row, const std::uint8_t* source, int count, int step, bool bgra,
                bool keepAlpha);

// The texels of a span of pixels in a table `width` texels wide: pixel k reads the texel at
// index(k) = qv(k) * width + qu(k), where each coordinate's numerator grows by a fixed step a
// pixel and q, r are its quotient and remainder by `area`. The first pixel's quotients are folded
// into `index`; each step is given as a quotient and a remainder, 0 <= r, dr < area.
struct TexelSteps {
  std::int64_t index = 0;
  std::int64_t ru = 0;
  std::int64_t rv = 0;
  std::int64_t dqu = 0;
  std::int64_t dru = 0;
  std::int64_t dqv = 0;
  std::int64_t drv = 0;
  std::int64_t area = 1;
  std::int64_t width = 0;
};

// Writes table[index(k)] to out[k] for k in [0, count), from a table of `size` texels, eight
// pixels a step; false, having written nothing, when eight lanes are not in use or do not pay
// (a short span, a shrunk picture), or the steps do not fit them: then the caller walks the
// texels itself.
bool GatherTexels(std::uint32_t* out, int count, const TexelSteps& steps,
                  const std::uint32_t* table, std::int64_t size);

}  // namespace engine
