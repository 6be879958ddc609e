#include "engine/render/pixel_lanes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "tests/engine/render/each_lanes.h"

// The raster's pixel loops, each lane width against the plain definition of what they write.

namespace {

using engine::PixelLanes;
using render_test::ForEachLanes;

TEST(FillPixels, SetsExactlyTheRunAtEveryLengthAndPlace) {
  ForEachLanes([](PixelLanes) {
    for (int offset = 0; offset < 8; ++offset) {
      for (int count = 0; count <= 40; ++count) {
        std::vector<std::uint32_t> row(64, 7u);
        engine::FillPixels(row.data() + offset, count, 0xff336699u);
        for (int x = 0; x < 64; ++x) {
          const bool inside = x >= offset && x < offset + count;
          ASSERT_EQ(row[x], inside ? 0xff336699u : 7u)
              << "offset " << offset << ", count " << count << ", pixel " << x;
        }
      }
    }
  });
}

std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {
  const std::int64_t q = n / d;
  return n % d != 0 && (n < 0) != (d < 0) ? q - 1 : q;
}

// A span's texel coordinates as numerators over `area`: the first pixel's and a pixel's step.
struct SpanCase {
  const char* name;
  std::int64_t area;
  std::int64_t u, du;
  std::int64_t v, dv;
  int count;
  int width, height;
};

void PrintTo(const SpanCase& c, std::ostream* out) {
  *out << c.name;
}

class GatherTexels : public ::testing::TestWithParam<SpanCase> {};

// Each pixel reads the texel its coordinates fall in, computed with a division a pixel; the
// table is exactly as large as its texels, so a read past it is a fault the sanitizers see.
TEST_P(GatherTexels, ReadsTheTexelOfEachPixel) {
  const SpanCase& c = GetParam();
  std::vector<std::uint32_t> table(static_cast<std::size_t>(c.width) * c.height);
  std::iota(table.begin(), table.end(), 0x1000u);
  std::vector<std::uint32_t> wanted(c.count);
  for (int k = 0; k < c.count; ++k) {
    const std::int64_t u = FloorDiv(c.u + k * c.du, c.area);
    const std::int64_t v = FloorDiv(c.v + k * c.dv, c.area);
    ASSERT_TRUE(u >= 0 && u < c.width && v >= 0 && v < c.height) << "pixel " << k;
    wanted[k] = table[v * c.width + u];
  }
  const std::int64_t qu = FloorDiv(c.u, c.area);
  const std::int64_t qv = FloorDiv(c.v, c.area);
  const std::int64_t dqu = FloorDiv(c.du, c.area);
  const std::int64_t dqv = FloorDiv(c.dv, c.area);
  const engine::TexelSteps steps{qv * c.width + qu,
                                 c.u - qu * c.area,
                                 c.v - qv * c.area,
                                 dqu,
                                 c.du - dqu * c.area,
                                 dqv,
                                 c.dv - dqv * c.area,
                                 c.area,
                                 c.width};
  ForEachLanes([&](PixelLanes lanes) {
    std::vector<std::uint32_t> out(c.count, 1u);
    const bool drawn = engine::GatherTexels(out.data(), c.count, steps, table.data(),
                                            static_cast<std::int64_t>(table.size()));
    if (!drawn) {
      EXPECT_EQ(out, std::vector<std::uint32_t>(c.count, 1u)) << "written, yet answered false";
      // A magnified picture's long spans are what eight lanes are for, while its numbers fit.
      EXPECT_FALSE(lanes == PixelLanes::Eight && c.count >= 8 && c.area <= std::int64_t{1} << 30 &&
                   c.du < c.area && -c.du < c.area && c.dv < c.area / 8 && -c.dv < c.area / 8);
      return;
    }
    EXPECT_NE(lanes, PixelLanes::One);
    for (int k = 0; k < c.count; ++k)
      ASSERT_EQ(out[k], wanted[k]) << "pixel " << k;
  });
}

constexpr std::int64_t kArea = 924'000;

INSTANTIATE_TEST_SUITE_P(
    Spans, GatherTexels,
    ::testing::Values(
        // A felt a little enlarged and turned either way: v creeps down or up a row.
        SpanCase{"Felt_turned_down", kArea, 3, kArea * 10 / 26, kArea * 7 + 5, kArea / 200, 661,
                 256, 256},
        SpanCase{"Felt_turned_up", kArea, kArea / 3, kArea * 10 / 26, kArea * 9 + 11, -kArea / 180,
                 661, 256, 256},
        // A glow much enlarged; spans of every length past a block, and shorter than one.
        SpanCase{"Glow", kArea, kArea - 1, kArea * 4 / 35, kArea * 20, kArea / 1790, 707, 128, 64},
        SpanCase{"One_block", kArea, 0, kArea * 4 / 35, 0, 1, 8, 128, 64},
        SpanCase{"Block_and_a_pixel", kArea, 0, kArea * 4 / 35, 0, 1, 9, 128, 64},
        SpanCase{"Block_and_seven", kArea, 0, kArea * 4 / 35, 0, 1, 15, 128, 64},
        SpanCase{"Shorter_than_a_block", kArea, 0, kArea / 2, 0, 1, 7, 128, 64},
        // Mirrored: u falls a texel every few pixels.
        SpanCase{"Mirrored", kArea, kArea * 200 + 17, -kArea * 10 / 26, kArea * 3, kArea / 300, 500,
                 256, 8},
        // Steeply turned: a row of the table down every few pixels, so blocks straddle rows.
        SpanCase{"Steep", kArea, kArea * 2, kArea / 3, kArea, kArea / 4, 200, 80, 60},
        // A texel a pixel: eight texels to a block exactly.
        SpanCase{"Own_size", kArea, 5, kArea, kArea * 2, 0, 100, 128, 4},
        // Shrunk: more than eight texels to a block.
        SpanCase{"Shrunk", kArea, 0, kArea * 17 / 10, kArea, kArea / 50, 140, 256, 8},
        // The last texels of the table: a block there cannot load eight texels past its first.
        SpanCase{"End_of_the_table", kArea, kArea * 9, kArea / 3, kArea * 3 + 7, 1, 20, 16, 4},
        // Remainders near the largest area eight lanes hold, and past it.
        SpanCase{"Largest_area", (std::int64_t{1} << 30) - 3, (std::int64_t{1} << 30) - 4,
                 (std::int64_t{1} << 30) / 3 + 1, (std::int64_t{1} << 30) - 4, 7, 300, 128, 4},
        SpanCase{"Area_too_large", std::int64_t{1} << 31, 0, (std::int64_t{1} << 31) / 3, 0, 1, 60,
                 32, 4}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
