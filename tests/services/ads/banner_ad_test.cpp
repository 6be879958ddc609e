/*
 * Runs the banner behaviour against a scripted ad backend and judges it by the starts, loads and
 * shown banners that the backend records. Each test adds the component to a scene object and steps
 * frames before it compares. The unit id comes from the application's settings, so the malformed
 * case installs application and backend anew.
 */
#include "services/ads/banner_ad.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "sdk/ads/scripted_ads.h"
#include "tests/services/services_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class BannerAdTest : public services_test::ServicesTest {
 protected:
  BannerAdTest() : ads(sdk::InstallScriptedAds(engine())) {}
  sdk::ScriptedAds& ads;
};

TEST_F(BannerAdTest, RequestsTheBannerInTheFrameOfInitialisationAndShowsItOnceLoaded) {
  // Five frames of latency keep the start unanswered through the first two steps, so a banner
  // shown by then cannot have waited for it.
  ads.initializeLatencyFrames = 5;
  auto* banner = engine().scenes().activeScene().CreateObject("Ads")->AddComponent<BannerAd>();
  EXPECT_EQ(banner->bannerView, nullptr);
  EXPECT_THAT(ads.loads, IsEmpty());

  Step();
  ASSERT_EQ(ads.initializeFrames.size(), 1u);
  ASSERT_EQ(ads.loads.size(), 1u);
  EXPECT_EQ(ads.loads[0].frame, ads.initializeFrames[0]);
  EXPECT_EQ(ads.loads[0].format, sdk::AdFormat::Banner);
  EXPECT_EQ(ads.loads[0].unitId, services_test::kBannerUnit);
  ASSERT_NE(banner->bannerView, nullptr);
  EXPECT_EQ(banner->bannerView->size(), sdk::AdSize::SmartBanner);
  EXPECT_EQ(banner->bannerView->position(), sdk::AdPosition::Bottom);

  Step();
  EXPECT_EQ(ads.initializeCompletions, 0);  // shown without waiting for the start
  EXPECT_THAT(ads.bannersShown, ElementsAre(services_test::kBannerUnit));
  // These ten frames run past the start's answer, which must cause neither a second load nor a
  // second show.
  Step(10);
  EXPECT_EQ(ads.loads.size(), 1u);
  EXPECT_EQ(ads.bannersShown.size(), 1u);
}

TEST_F(BannerAdTest, FailedLoadShowsNothing) {
  ads.fill = false;
  engine().scenes().activeScene().CreateObject("Ads")->AddComponent<BannerAd>();
  Step(5);
  EXPECT_THAT(ads.bannersShown, IsEmpty());
  EXPECT_EQ(ads.loads.size(), 1u);
}

TEST_F(BannerAdTest, MalformedUnitIdFromTheSettingsIsRefused) {
  Restart();
  InstallApplication({{"ads", {{"bannerAdUnitId", "my-banner"}}}});
  // The fixture's ads was installed before the restart, so this run's requests are read from a
  // newly installed backend.
  sdk::ScriptedAds& fresh = sdk::InstallScriptedAds(engine());
  engine::ScopedLogCapture log;
  engine().scenes().activeScene().CreateObject("Ads")->AddComponent<BannerAd>();
  Step(3);
  EXPECT_THAT(log.Text(), HasSubstr("banner unit id \"my-banner\" is not an ad unit id"));
  EXPECT_THAT(fresh.loads, IsEmpty());
  EXPECT_EQ(fresh.initializeFrames.size(), 1u);
}

}  // namespace
