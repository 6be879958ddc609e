/*
 * Checks the tint-and-premultiply step and the kept windows of stretched parts against results
 * worked out more simply. Noise supplies a repeatable random texture, StretchLinear makes a whole
 * picture from it, and Cut takes out the pixels that a window must equal. Each window case runs
 * through two tests: one compares StretchLinear with itself, the other compares StretchedParts
 * with a picture built one step at a time. The comparisons are exact, so a difference of one in a
 * single channel fails.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/rect_raster.h"
#include "engine/render/texture.h"

// The kept pictures hold only the window of a stretched part that is shown, each row made straight
// into its final form: every window must be the same bytes as the same pixels of the whole
// picture made in steps (stretched, premultiplied, then blended over the colour or laid out).

namespace {

using engine::RasterRect;

// The standard fixes the sequence of std::mt19937 for a given seed, so a failure repeats on the
// next run. Alpha bytes are random too, not just the colours.
std::unique_ptr<engine::Texture> Noise(int width, int height, unsigned seed) {
  auto texture = std::make_unique<engine::Texture>(width, height);
  std::mt19937 random(seed);
  for (std::uint8_t& byte : texture->pixels)
    byte = static_cast<std::uint8_t>(random() & 0xff);
  return texture;
}

// The pixels of `window` cut out of a whole picture `width` pixels wide.
std::vector<std::uint32_t> Cut(const std::vector<std::uint32_t>& whole, int width,
                               RasterRect window) {
  std::vector<std::uint32_t> cut;
  for (int y = window.y; y < window.y + window.h; ++y) {
    // Start of the window's row in the whole picture: with `width` 10, y 2 and window.x 3 it is
    // pixel 23. The window must lie inside the picture, since nothing here checks its bounds.
    const auto row = whole.begin() + static_cast<std::ptrdiff_t>(y) * width + window.x;
    cut.insert(cut.end(), row, row + window.w);
  }
  return cut;
}

// Every colour and alpha value under tints that keep, drop or scale each channel, in runs whose
// lengths leave each number of pixels over after whole groups.
TEST(Premultiply, TintsEachChannelThenScalesTheColourByTheAlpha) {
  const std::uint8_t tints[][4] = {{255, 255, 255, 255},
                                   {90, 120, 200, 80},
                                   {0, 255, 17, 254},
                                   {255, 0, 0, 1},
                                   {3, 250, 128, 0}};
  for (const auto& tint : tints) {
    SCOPED_TRACE(testing::Message() << int{tint[0]} << " " << int{tint[1]} << " " << int{tint[2]}
                                    << " " << int{tint[3]});
    // 65536 divides evenly into groups of any smaller power of two, so `extra` decides what is
    // left over: with groups of four, 5 gives one more group and one pixel.
    for (const std::size_t extra : {0u, 1u, 2u, 3u, 5u}) {
      std::vector<std::uint8_t> rgba;
      for (std::size_t i = 0; i < 65536 + extra; ++i) {
        // The low byte of `i` is the colour value and the next byte the alpha, so 65536 pixels
        // cover every pair. At i = 258 the value is 2 and the alpha 1, which gives green 253 and
        // blue 14. The extra pixels start again at alpha 0.
        const std::uint8_t value = static_cast<std::uint8_t>(i);
        const std::uint8_t alpha = static_cast<std::uint8_t>(i >> 8);
        rgba.insert(rgba.end(), {value, static_cast<std::uint8_t>(255 - value),
                                 static_cast<std::uint8_t>(value * 7), alpha});
      }
      std::vector<std::uint8_t> expected = rgba;
      for (std::size_t i = 0; i < expected.size(); i += 4) {
        // Every division rounds down, so their order is part of the result. Colour 200 under tint
        // 90, with alpha 255 under tint 80, gives alpha 80, then 200 * 90 / 255 = 70 and 70 * 80 /
        // 255 = 21; a single division at the end would give 22.
        const unsigned alpha = expected[i + 3] * unsigned{tint[3]} / 255;
        for (int c = 0; c < 3; ++c)
          expected[i + c] =
              static_cast<std::uint8_t>(expected[i + c] * unsigned{tint[c]} / 255 * alpha / 255);
        expected[i + 3] = static_cast<std::uint8_t>(alpha);
      }
      engine::Premultiply(rgba.data(), rgba.size(), tint);
      ASSERT_EQ(rgba, expected) << extra << " pixels over";
    }
  }
}

struct WindowCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // be unique.
  const char* name;
  RasterRect part;  // of a 24 x 14 texture
  int width;
  int height;
  // In pixels of the stretched picture, not of the texture, and wholly inside it.
  RasterRect window;
};

void PrintTo(const WindowCase& c, std::ostream* out) {
  *out << c.name;
}

class StretchedWindows : public ::testing::TestWithParam<WindowCase> {
 protected:
  const std::unique_ptr<engine::Texture> noise_ = Noise(24, 14, 5);
  // Refers to what `noise_` owns, so it must stay declared after it: members are initialised in
  // the order of declaration.
  const engine::Texture& texels_ = *noise_;
};

// Both calls get the same part and full size and differ only in the window, so a sampling position
// that depended on where the window starts would show here.
TEST_P(StretchedWindows, AreTheWholePicturesPixelsCutOut) {
  const WindowCase& c = GetParam();
  const engine::RasterTexels texels{texels_.pixels.data(), 24, 14, 4};
  std::vector<std::uint32_t> whole(static_cast<std::size_t>(c.width) * c.height);
  engine::StretchLinear(texels, c.part, c.width, c.height, {0, 0, c.width, c.height},
                        reinterpret_cast<std::uint8_t*>(whole.data()));
  std::vector<std::uint32_t> window(static_cast<std::size_t>(c.window.w) * c.window.h);
  engine::StretchLinear(texels, c.part, c.width, c.height, c.window,
                        reinterpret_cast<std::uint8_t*>(window.data()));
  EXPECT_EQ(window, Cut(whole, c.width, c.window));
}

// What StretchedParts keeps, against the whole picture made in steps, in each form.
TEST_P(StretchedWindows, AreKeptAsTheWholePictureMadeInStepsShows) {
  const WindowCase& c = GetParam();
  const std::uint8_t tint[4] = {90, 200, 140, 170};
  const std::uint8_t under[4] = {26, 32, 56, 255};
  std::vector<std::uint32_t> whole(static_cast<std::size_t>(c.width) * c.height);
  auto* bytes = reinterpret_cast<std::uint8_t*>(whole.data());
  // A part shown at its own size is expected to be its texels copied without any filtering. For
  // the 12 x 8 part at (6, 3) the first row starts at byte (3 * 24 + 6) * 4 = 312 of the texture.
  if (c.width == c.part.w && c.height == c.part.h) {
    for (int y = 0; y < c.height; ++y) {
      std::memcpy(bytes + std::ptrdiff_t{y} * c.width * 4,
                  &texels_.pixels[(static_cast<std::size_t>(c.part.y + y) * 24 + c.part.x) * 4],
                  static_cast<std::size_t>(c.width) * 4);
    }
  } else {
    engine::StretchLinear({texels_.pixels.data(), 24, 14, 4}, c.part, c.width, c.height,
                          {0, 0, c.width, c.height}, bytes);
  }
  // The tint is applied after the stretch; with rounding at each step, the other order could give
  // different bytes.
  engine::Premultiply(bytes, whole.size() * 4, tint);
  engine::StretchedParts parts;
  const std::uint32_t* kept = reinterpret_cast<const std::uint32_t*>(
      parts.Get(texels_, c.part, c.width, c.height, c.window, tint));
  EXPECT_EQ(std::vector<std::uint32_t>(kept, kept + c.window.w * c.window.h),
            Cut(whole, c.width, c.window));

  // Finished over a colour and as it is, in an XRGB layout (as an X11 window has).
  const engine::RasterTarget xrgb{nullptr, c.width, c.height, c.width * 4, 16, 8, 0, 24, false};
  // BlendPicture draws over what its target already holds, so the target starts out filled with
  // the packed background colour.
  std::vector<std::uint32_t> over(whole.size(), xrgb.Pack(under[0], under[1], under[2], under[3]));
  engine::BlendPicture({reinterpret_cast<std::uint8_t*>(over.data()), c.width, c.height,
                        c.width * 4, 16, 8, 0, 24, false},
                       {0, 0, c.width, c.height}, bytes, c.width);
  const std::uint32_t* finished =
      parts.Finished(texels_, c.part, c.width, c.height, c.window, tint, xrgb, under);
  EXPECT_EQ(std::vector<std::uint32_t>(finished, finished + c.window.w * c.window.h),
            Cut(over, c.width, c.window));
  std::vector<std::uint32_t> laidOut;
  // With no colour beneath, the premultiplied channels are expected as they are, with 0 packed in
  // place of the picture's alpha.
  for (std::size_t i = 0; i < whole.size(); ++i)
    laidOut.push_back(xrgb.Pack(bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2], 0));
  const std::uint32_t* plain =
      parts.Finished(texels_, c.part, c.width, c.height, c.window, tint, xrgb, nullptr);
  EXPECT_EQ(std::vector<std::uint32_t>(plain, plain + c.window.w * c.window.h),
            Cut(laidOut, c.width, c.window));
  // Asked again in the first form, the entry is made again in it.
  kept = reinterpret_cast<const std::uint32_t*>(
      parts.Get(texels_, c.part, c.width, c.height, c.window, tint));
  EXPECT_EQ(std::vector<std::uint32_t>(kept, kept + c.window.w * c.window.h),
            Cut(whole, c.width, c.window));
}

// Several windows end exactly on the picture's border, where sampling runs out of neighbours: 219
// + 11 = 230 columns and 131 + 9 = 140 rows.
INSTANTIATE_TEST_SUITE_P(
    Windows, StretchedWindows,
    ::testing::Values(
        WindowCase{"Whole_grown", {0, 0, 24, 14}, 61, 37, {0, 0, 61, 37}},
        WindowCase{"Middle_of_grown_much", {0, 0, 24, 14}, 230, 120, {67, 0, 101, 120}},
        WindowCase{"Left_edge_columns", {0, 0, 24, 14}, 230, 120, {0, 10, 7, 50}},
        WindowCase{"Right_edge_columns", {0, 0, 24, 14}, 230, 120, {219, 3, 11, 40}},
        WindowCase{"Top_and_bottom_rows", {0, 0, 24, 14}, 50, 140, {5, 0, 33, 4}},
        WindowCase{"Last_rows", {0, 0, 24, 14}, 50, 140, {5, 131, 33, 9}},
        WindowCase{"One_pixel", {0, 0, 24, 14}, 50, 140, {17, 71, 1, 1}},
        WindowCase{"Odd_width_of_shrunk", {0, 0, 24, 14}, 15, 9, {2, 1, 11, 7}},
        WindowCase{"Of_a_part_wide", {6, 3, 12, 8}, 77, 10, {30, 2, 47, 8}},
        WindowCase{"Own_size_part", {6, 3, 12, 8}, 12, 8, {3, 2, 7, 5}},
        WindowCase{"Large_made_in_bands", {0, 0, 24, 14}, 700, 430, {33, 7, 601, 419}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
