// The simulation report: its histogram bins, its numbers, and the picture it writes.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <vector>

#include "app/simulate/histogram.h"
#include "app/simulate/simulation_report.h"
#include "tests/support/temp_folder.h"

namespace {

// Checks four things the report is built from: bin edges and counts against bins worked out by
// hand, number texts against a table, a written PNG read back and counted pixel by pixel, and a
// write that must fail. The bin tests pass the binning results through a plain struct with its own
// equality, so whole lists can be compared at once. The PNG tests each work in their own temporary
// folder and share no state.
struct Bin {
  std::int64_t low, high;
  int count;
  friend bool operator==(const Bin&, const Bin&) = default;
};

// Copies each bin field by field into Bin, whose defaulted equality lets EXPECT_EQ compare whole
// vectors, order included.
std::vector<Bin> Plain(const std::vector<HistogramBin>& bins) {
  std::vector<Bin> plain;
  for (const HistogramBin& bin : bins)
    plain.push_back({bin.low, bin.high, bin.count});
  return plain;
}

}  // namespace

TEST(EvenBins, WidensInOneTwoFiveStepsToStayWithinTheMost) {
  EXPECT_EQ(Plain(EvenBins({2, 3, 3, 5}, 50)),
            (std::vector<Bin>{{0, 1, 0}, {1, 2, 0}, {2, 3, 1}, {3, 4, 2}, {4, 5, 0}, {5, 6, 1}}));
  // 0..43 in at most 10 bins: width 5, the last bin [40, 45) holding the largest.
  const auto wide = EvenBins({0, 4, 5, 43}, 10);
  // Width 1 would need 44 bins to reach 43 and width 2 would need 22, so 5 is the first step that
  // fits in 10.
  ASSERT_EQ(wide.size(), 9u);
  EXPECT_EQ(Plain({wide.front(), wide[1], wide.back()}),
            (std::vector<Bin>{{0, 5, 2}, {5, 10, 1}, {40, 45, 1}}));
  // A negative value is counted in the first bin, which still starts at 0.
  EXPECT_EQ(Plain(EvenBins({-3, 0}, 5)), (std::vector<Bin>{{0, 1, 2}}));
  EXPECT_TRUE(EvenBins({}, 5).empty());
}

TEST(GrowingBins, EdgesGrowFromTheFirstUpToTheLargestValue) {
  // Bins hold their low edge but not their high one: 99 falls in the first with -5 and 0, while
  // 100 opens the second.
  EXPECT_EQ(Plain(GrowingBins({-5, 0, 99, 100, 199, 200, 499, 500, 1000, 1999}, 100)),
            (std::vector<Bin>{
                {0, 100, 3}, {100, 200, 2}, {200, 500, 2}, {500, 1000, 1}, {1000, 2000, 2}}));
  // A largest value on an edge opens the bin above it.
  EXPECT_EQ(Plain(GrowingBins({100}, 100)), (std::vector<Bin>{{0, 100, 0}, {100, 200, 1}}));
  EXPECT_EQ(GrowingBins({108621000}, 100).back().high, 200000000);
  EXPECT_TRUE(GrowingBins({}, 100).empty());
}

TEST(ReportNumbers, ShortForAxesGroupedInFull) {
  const struct {
    std::int64_t value;
    const char *shortText, *grouped;
  } cases[] = {{0, "0", "0"},
               {950, "950", "950"},
               {1000, "1k", "1,000"},
               {2500, "2.5k", "2,500"},
               {-1200, "-1.2k", "-1,200"},
               {5000000, "5M", "5,000,000"},
               {108621000, "108.6M", "108,621,000"},
               {2000000000, "2G", "2,000,000,000"}};
  for (const auto& each : cases) {
    EXPECT_EQ(ShortNumber(each.value), each.shortText) << each.value;
    EXPECT_EQ(GroupedNumber(each.value), each.grouped) << each.value;
  }
}

TEST(SimulationReport, DrawsBothHistogramsIntoAPngOfItsSize) {
  const testing_support::TempFolder folder;
  std::vector<SimulatedGame> games;
  // Scores run from 0 to 21,600 (100 times 6 cubed) and turns from 2 to 12, so both histograms get
  // several bars.
  for (int i = 0; i < 60; ++i)
    games.push_back({100 * (i % 7) * (i % 7) * (i % 7), 2 + i % 11, true, {}});
  const auto png = folder.Path() / "report.png";
  std::string error;
  ASSERT_TRUE(WriteSimulationReport(games, {60, 1, 0.8, 2}, png.string(), error)) << error;

  SDL_Surface* loaded = IMG_Load(png.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // A loaded PNG may have another pixel layout; RGBA32 puts red, green, blue and alpha in that
  // byte order on every platform, as the reads below need.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, kReportWidth);
  EXPECT_EQ(rgba->h, kReportHeight);
  // The score bars are blue and above the middle, the game-length bars orange and below it.
  int blueAbove = 0, blueBelow = 0, orangeAbove = 0, orangeBelow = 0, dark = 0;
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are pitch bytes apart, which may be more than four times the width.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      const std::uint8_t* p = row + x * 4;
      const bool above = y < rgba->h / 2;
      // Only exact bar colours count, so blended edge pixels are left out.
      if (p[0] == 42 && p[1] == 127 && p[2] == 184) ++(above ? blueAbove : blueBelow);
      if (p[0] == 224 && p[1] == 123 && p[2] == 57) ++(above ? orangeAbove : orangeBelow);
      if (p[0] < 60 && p[1] < 60 && p[2] < 60) ++dark;
    }
  }
  SDL_FreeSurface(rgba);
  EXPECT_GT(blueAbove, 10000);
  EXPECT_EQ(blueBelow, 0);
  EXPECT_GT(orangeBelow, 10000);
  EXPECT_EQ(orangeAbove, 0);
  EXPECT_GT(dark, 5000) << "no axes or text";
}

TEST(SimulationReport, AFolderThatIsNotThereIsAnErrorNamingTheFile) {
  const testing_support::TempFolder folder;
  const auto png = folder.Path() / "missing" / "report.png";
  std::string error;
  // The folder is not created on the way: the write fails and leaves nothing at the path.
  EXPECT_FALSE(WriteSimulationReport({}, {}, png.string(), error));
  EXPECT_NE(error.find(png.string()), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(png));
}
