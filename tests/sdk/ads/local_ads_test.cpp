#include "sdk/ads/local_ads.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/settings.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/key_focus.h"
#include "engine/ui/text.h"
#include "sdk/ads/banner_view.h"
#include "sdk/ads/house_interstitial.h"
#include "sdk/ads/interstitial_ad.h"
#include "sdk/common/overlay.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

constexpr const char* kAdUnit = "ca-app-pub-0000000000000000/0000000002";

class LocalAdsTest : public sdk_test::SdkTest {
 protected:
  sdk::LocalAds& Install(nlohmann::json settings) {
    return sdk::InstallLocalAds(engine(), sdk::LocalAdsSettings::From(engine::Settings(settings)));
  }
  // A smart banner at the bottom, shown as soon as it loads; two frames later it is on screen
  // when the backend answers at once.
  std::shared_ptr<sdk::BannerView> ShowBanner() {
    auto banner = std::make_shared<sdk::BannerView>(kAdUnit, sdk::AdSize::SmartBanner,
                                                    sdk::AdPosition::Bottom);
    banner->onLoaded.Subscribe(
        [](sdk::BannerView& sender, const sdk::AdEventArgs&) { sender.Show(); });
    banner->LoadAd(sdk::AdRequest::Default());
    Step(2);
    return banner;
  }
  // An interstitial loaded (the backend answering at once) and shown; `closed` counts its closes.
  std::shared_ptr<sdk::InterstitialAd> ShowInterstitial(int& closed) {
    auto ad = std::make_shared<sdk::InterstitialAd>(kAdUnit);
    ad->onClosed.Subscribe([&closed](sdk::InterstitialAd&, const sdk::AdEventArgs&) { ++closed; });
    ad->LoadAd(sdk::AdRequest::Default());
    Step(2);
    ad->Show();
    Step();
    return ad;
  }
};

TEST_F(LocalAdsTest, SettingsGiveFillAndLatencyWithDefaults) {
  const auto defaults = sdk::LocalAdsSettings::From(engine::Settings());
  EXPECT_TRUE(defaults.fill);
  EXPECT_DOUBLE_EQ(defaults.latencySeconds, 1.0);
  const auto set = sdk::LocalAdsSettings::From(
      engine::Settings(nlohmann::json{{"ads", {{"fill", false}, {"latencySeconds", 0.25}}}}));
  EXPECT_FALSE(set.fill);
  EXPECT_DOUBLE_EQ(set.latencySeconds, 0.25);
}

TEST_F(LocalAdsTest, LoadAnswersAfterTheLatencyInRealTime) {
  Install({{"ads", {{"fill", false}, {"latencySeconds", 0.5}}}});
  auto ad = std::make_shared<sdk::InterstitialAd>(kAdUnit);
  std::string failure;
  ad->onFailedToLoad.Subscribe([&](sdk::InterstitialAd&, const sdk::AdFailedToLoadEventArgs& args) {
    failure = args.message;
  });
  ad->LoadAd(sdk::AdRequest::Default());
  Step(29);  // 29/60 s
  EXPECT_EQ(failure, "");
  Step(2);
  EXPECT_EQ(failure, "no fill");
}

TEST_F(LocalAdsTest, BannerIsAFullWidthStripAtTheBottom) {
  sdk::LocalAds& ads = Install({{"ads", {{"latencySeconds", 0.0}}}});
  const auto banner = ShowBanner();
  ASSERT_NE(ads.banner(), nullptr);
  engine::SceneObject& strip = ads.banner()->transform().GetChild(0)->sceneObject();
  const auto corners = sdk::RectOf(strip).GetWorldCorners();
  EXPECT_FLOAT_EQ(corners[0].x, 0.f);
  EXPECT_FLOAT_EQ(corners[0].y, 0.f);
  EXPECT_FLOAT_EQ(corners[2].x, 720.f);
  EXPECT_FLOAT_EQ(corners[2].y, 90.f);  // 1280 px at 160 dpi: the 90-unit band
}

// The strip is laid out again for every new window size: its height follows the smart banner's
// band and its one line of text stays inside it, down to the smallest window.
TEST_F(LocalAdsTest, BannerIsLaidOutAgainOnEveryResize) {
  sdk::LocalAds& ads = Install({{"ads", {{"latencySeconds", 0.0}}}});
  const auto banner = ShowBanner();
  ASSERT_NE(ads.banner(), nullptr);
  struct Case {
    int width, height;
    float band;
  };
  for (const Case c : {Case{360, 640, 50.f}, Case{1920, 1080, 90.f}, Case{400, 380, 32.f},
                       Case{720, 1280, 90.f}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine().screen().Resize(c.width, c.height);
    Step();
    engine::SceneObject& strip = ads.banner()->transform().GetChild(0)->sceneObject();
    const auto corners = sdk::RectOf(strip).GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[2].x, static_cast<float>(c.width));
    EXPECT_FLOAT_EQ(corners[2].y, c.band);
    const auto* label = strip.transform().GetChild(0)->sceneObject().GetComponent<engine::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_LE(label->fontSize * 1.2f, c.band) << "one line stands inside the strip";
    EXPECT_LE(label->fontSize * 0.6f * static_cast<float>(label->text.size()),
              static_cast<float>(c.width))
        << "and fits across it";
  }
}

TEST_F(LocalAdsTest, InterstitialCoversTheScreenUntilItsCloseControlIsTapped) {
  engine::ScopedLogCapture log;
  sdk::LocalAds& ads = Install({{"ads", {{"latencySeconds", 0.0}}}});
  AddGameButton();
  int closed = 0;
  const auto ad = ShowInterstitial(closed);
  ASSERT_NE(ads.interstitial(), nullptr);

  Tap({360.f, 640.f});
  Tap({20.f, 20.f});
  EXPECT_EQ(gameClicks, 0);
  EXPECT_EQ(closed, 0);

  Tap(CenterOf(*ads.closeControl()));
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(ads.interstitial(), nullptr);
  Tap({360.f, 640.f});
  EXPECT_EQ(gameClicks, 1);
  EXPECT_EQ(closed, 1);

  std::size_t at = 0;
  for (const std::string& line :
       {std::string("interstitial ") + kAdUnit + " loading",
        std::string("interstitial ") + kAdUnit + " loaded",
        std::string("interstitial ") + kAdUnit + " shown", std::string("interstitial closed")}) {
    at = log.Text().find(line, at);
    EXPECT_NE(at, std::string::npos) << line << " missing or out of order in:\n" << log.Text();
  }
}

// The interstitial fills the window at every shape, also when the window changes while it
// shows, with its close control in the top-right corner, sized for its reference screen and
// scaled to this one: in the smallest window it stays a corner of the screen, not a third of it,
// and in a wide one it grows with the height.
TEST_F(LocalAdsTest, InterstitialFillsTheWindowAtEveryShape) {
  sdk::LocalAds& ads = Install({{"ads", {{"latencySeconds", 0.0}}}});
  struct Case {
    int width, height;
    float closeWidth;
  };
  const Case cases[] = {{720, 1280, 208.f},
                        {360, 640, 104.f},
                        {1280, 720, 149.76f},
                        {720, 1600, 208.f},
                        {1920, 1080, 224.64f}};
  const auto check = [&](const Case& c) {
    const auto backdrop =
        sdk::RectOf(ads.interstitial()->transform().GetChild(0)->sceneObject()).GetWorldCorners();
    EXPECT_NEAR(backdrop[0].x, 0.f, 0.01f);
    EXPECT_NEAR(backdrop[0].y, 0.f, 0.01f);
    EXPECT_NEAR(backdrop[2].x, static_cast<float>(c.width), 0.01f);
    EXPECT_NEAR(backdrop[2].y, static_cast<float>(c.height), 0.01f);
    const auto close = sdk::RectOf(*ads.closeControl()).GetWorldCorners();
    EXPECT_NEAR(close[2].x - close[0].x, c.closeWidth, 0.01f);
    EXPECT_LE(close[2].x, static_cast<float>(c.width));
    EXPECT_LE(close[2].y, static_cast<float>(c.height));
    EXPECT_GT(close[0].x, static_cast<float>(c.width) * 0.5f) << "in the right half";
    EXPECT_GT(close[0].y, static_cast<float>(c.height) * 0.8f) << "at the top";
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine().screen().Resize(c.width, c.height);
    auto ad = std::make_shared<sdk::InterstitialAd>(kAdUnit);
    ad->LoadAd(sdk::AdRequest::Default());
    Step(2);
    ad->Show();
    ASSERT_NE(ads.closeControl(), nullptr);
    Step();
    check(c);
    // Turned while it shows: fitted to the new shape at the next frame.
    const Case turned{c.height, c.width, 0.f};
    engine().screen().Resize(turned.width, turned.height);
    Step();
    SCOPED_TRACE("turned");
    const float scale = sdk::OverlayScale(engine().screen(), sdk::kHouseInterstitialReference);
    check({turned.width, turned.height, 208.f * scale});
    Tap(CenterOf(*ads.closeControl()));
    ASSERT_EQ(ads.interstitial(), nullptr);
  }
}

// The back key closes the ad and goes no further: the scene beneath does not take it as its
// own back key.
TEST_F(LocalAdsTest, TheBackKeyClosesTheInterstitialAndStopsThere) {
  sdk::LocalAds& ads = Install({{"ads", {{"latencySeconds", 0.0}}}});
  int closed = 0;
  const auto ad = ShowInterstitial(closed);
  ASSERT_NE(ads.interstitial(), nullptr);
  engine().input().PushKeyDown(engine::Key::Escape);
  Step();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(ads.interstitial(), nullptr);
  EXPECT_FALSE(engine().input().GetKeyDown(engine::Key::Escape));
  engine().input().PushKeyUp(engine::Key::Escape);
  engine().input().PushKeyDown(engine::Key::Escape);
  Step();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(engine().input().GetKeyDown(engine::Key::Escape)) << "with no ad the key goes on";
}

// Enter presses the ad's close control, the only default control the keys can reach while the
// ad covers the screen (the game's default beneath it is out of reach).
TEST_F(LocalAdsTest, EnterClosesTheInterstitial) {
  sdk::LocalAds& ads = Install({{"ads", {{"latencySeconds", 0.0}}}});
  engine::AddKeyFocus(engine());
  AddGameButton()->isDefault = true;
  int closed = 0;
  const auto ad = ShowInterstitial(closed);
  ASSERT_NE(ads.interstitial(), nullptr);
  engine().input().PushKeyDown(engine::Key::Enter);
  Step(2);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(ads.interstitial(), nullptr);
  EXPECT_EQ(gameClicks, 0);
}

}  // namespace
