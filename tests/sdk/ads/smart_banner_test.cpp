#include "sdk/ads/smart_banner.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct BannerCase {
  int height;
  float dpi;
  float expected;
};
void PrintTo(const BannerCase& c, std::ostream* os) {
  *os << c.height << " px tall at " << c.dpi << " dpi: " << c.expected;
}

class SmartBannerHeight : public ::testing::TestWithParam<BannerCase> {};

TEST_P(SmartBannerHeight, PicksTheBandOfTheScreenHeight) {
  engine::Screen screen;
  screen.Resize(720, GetParam().height);
  screen.dpi = GetParam().dpi;
  EXPECT_FLOAT_EQ(sdk::SmartBannerHeight(screen), GetParam().expected);
}

// Bands by height in units of 1/160 inch: up to 400 -> 32, up to 720 -> 50, above -> 90, each
// in screen pixels (units times dpi / 160).
INSTANTIATE_TEST_SUITE_P(
    Screens, SmartBannerHeight,
    ::testing::Values(BannerCase{400, 160.f, 32.f}, BannerCase{401, 160.f, 50.f},
                      BannerCase{720, 160.f, 50.f}, BannerCase{1280, 160.f, 90.f},
                      BannerCase{1280, 320.f, 100.f},  // 640 units tall
                      BannerCase{1920, 480.f, 150.f}, BannerCase{1280, 0.f, 90.f}));  // no dpi: 1:1

}  // namespace
