/*
 * Tests the life of interstitial and banner ads against a scripted ad backend, from load through
 * show to close. A request is recorded at once, while its outcome reaches the ad's events only in
 * a later Step(). Tests therefore steer the backend's fill, latency and closing, step the frames,
 * and compare the order of the event texts.
 */
#include "sdk/ads/interstitial_ad.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "sdk/ads/banner_view.h"
#include "sdk/ads/scripted_ads.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* kUnit = "ca-app-pub-0000000000000000/0000000002";

class InterstitialAdTest : public sdk_test::SdkTest {
 protected:
  InterstitialAdTest() : ads(sdk::InstallScriptedAds(engine())) {}

  // An ad whose events are written to `events`.
  std::shared_ptr<sdk::InterstitialAd> MakeAd(const std::string& unit = kUnit) {
    auto ad = std::make_shared<sdk::InterstitialAd>(unit);
    ad->onLoaded.Subscribe(
        [this](sdk::InterstitialAd&, const sdk::AdEventArgs&) { events.push_back("loaded"); });
    ad->onFailedToLoad.Subscribe(
        [this](sdk::InterstitialAd&, const sdk::AdFailedToLoadEventArgs& args) {
          events.push_back("failed: " + args.message);
        });
    ad->onClosed.Subscribe(
        [this](sdk::InterstitialAd&, const sdk::AdEventArgs&) { events.push_back("closed"); });
    return ad;
  }

  sdk::ScriptedAds& ads;
  std::vector<std::string> events;
};

TEST_F(InterstitialAdTest, LoadsOnceShowsOnceAndClosesInALaterFrame) {
  auto ad = MakeAd();
  // The result arrives in the second frame. The Show() between the two steps comes too early and
  // is ignored rather than kept for later.
  ads.loadLatencyFrames = 2;
  ad->LoadAd(sdk::AdRequest::Default());
  ad->LoadAd(sdk::AdRequest::Default());
  ASSERT_EQ(ads.loads.size(), 1u);
  EXPECT_EQ(ads.loads[0].unitId, kUnit);

  Step();
  EXPECT_FALSE(ad->IsLoaded());
  ad->Show();
  EXPECT_EQ(ads.interstitialsShown, 0);
  Step();
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_THAT(events, ElementsAre("loaded"));

  ad->Show();
  ad->Show();
  EXPECT_EQ(ads.interstitialsShown, 1);
  EXPECT_TRUE(ad->IsShowing());
  EXPECT_FALSE(ad->IsLoaded());

  ads.CloseInterstitial();
  EXPECT_THAT(events, ElementsAre("loaded"));
  Step();
  EXPECT_THAT(events, ElementsAre("loaded", "closed"));
  EXPECT_FALSE(ad->IsShowing());
  // An ad object serves one load and one show: even after closing, another LoadAd sends no
  // request.
  ad->LoadAd(sdk::AdRequest::Default());
  EXPECT_EQ(ads.loads.size(), 1u);
}

TEST_F(InterstitialAdTest, FailedLoadRaisesItsEventAndStaysUnshowable) {
  ads.fill = false;
  auto ad = MakeAd();
  ad->LoadAd(sdk::AdRequest::Default());
  Step(3);
  EXPECT_THAT(events, ElementsAre("failed: scripted no fill"));
  ad->Show();
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_EQ(ads.interstitialsShown, 0);
}

TEST_F(InterstitialAdTest, MalformedUnitIdIsRefusedWithAClearLine) {
  for (const std::string unit : {"", "ca-app-pub-0000000000000000/123"}) {
    // A fresh capture for each id, so the count of one error line holds for every refused load on
    // its own.
    engine::ScopedLogCapture log;
    auto ad = MakeAd(unit);
    ad->LoadAd(sdk::AdRequest::Default());
    Step(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_THAT(log.Text(), HasSubstr("\"" + unit + "\" is not an ad unit id"));
    EXPECT_FALSE(ad->IsLoaded());
  }
  EXPECT_THAT(ads.loads, IsEmpty());
  EXPECT_THAT(events, IsEmpty());
}

TEST_F(InterstitialAdTest, DroppedAdGetsNoEvents) {
  auto ad = MakeAd();
  ad->LoadAd(sdk::AdRequest::Default());
  // The backend still has the request pending, and its answer must reach neither the dropped ad
  // nor its handlers. The second half repeats this for an ad dropped while it is on screen.
  ad.reset();
  Step(2);
  EXPECT_THAT(events, IsEmpty());

  auto shown = MakeAd();
  shown->LoadAd(sdk::AdRequest::Default());
  Step();
  shown->Show();
  shown.reset();
  ads.CloseInterstitial();
  Step();
  EXPECT_THAT(events, ElementsAre("loaded"));
}

TEST_F(InterstitialAdTest, ClosedHandlerMayReplaceTheAdThatRaisedIt) {
  auto holder = std::make_shared<std::shared_ptr<sdk::InterstitialAd>>(MakeAd());
  (*holder)->onClosed.Subscribe(
      [this, holder](sdk::InterstitialAd& sender, const sdk::AdEventArgs&) {
        *holder = MakeAd();  // the sender's last owner lets go here
        // The sender is used after its holder has let go of it, so whoever raises the event must
        // keep the ad alive until the handlers return.
        events.push_back("replaced " + sender.unitId());
        (*holder)->LoadAd(sdk::AdRequest::Default());
      });
  (*holder)->LoadAd(sdk::AdRequest::Default());
  Step();
  (*holder)->Show();
  ads.CloseInterstitial();
  // The first frame delivers the close and starts the replacement's load, and the second delivers
  // that load. The replacement has only MakeAd's handlers, so it would not replace itself in turn.
  Step(2);
  EXPECT_THAT(events, ElementsAre("loaded", "closed", std::string("replaced ") + kUnit, "loaded"));
  EXPECT_TRUE((*holder)->IsLoaded());
}

using BannerViewTest = InterstitialAdTest;

TEST_F(BannerViewTest, ShowsOnlyOnceLoaded) {
  auto banner =
      std::make_shared<sdk::BannerView>(kUnit, sdk::AdSize::SmartBanner, sdk::AdPosition::Bottom);
  int loaded = 0;
  banner->onLoaded.Subscribe([&](sdk::BannerView&, const sdk::AdEventArgs&) { ++loaded; });
  banner->Show();
  banner->LoadAd(sdk::AdRequest::Default());
  EXPECT_THAT(ads.bannersShown, IsEmpty());
  EXPECT_EQ(loaded, 0);
  Step();
  EXPECT_EQ(loaded, 1);
  // The Show() before loading was dropped, so the banner has to be shown again and appears in the
  // list exactly once.
  banner->Show();
  EXPECT_THAT(ads.bannersShown, ElementsAre(kUnit));
  ASSERT_EQ(ads.loads.size(), 1u);
  EXPECT_EQ(ads.loads[0].format, sdk::AdFormat::Banner);
}

}  // namespace
