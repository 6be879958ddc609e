/*
 * Checks the data that ships with the game rather than made-up test data. The Ads template is
 * loaded from the real assets folder after the fixture has registered the services' types, while
 * the settings tests read the real settings file and need no fixture. Both locations are relative
 * paths, so the outcome depends on the working directory of the test run.
 */
#include <gtest/gtest.h>

#include "engine/app/settings.h"
#include "engine/data/asset_database.h"
#include "sdk/ads/ad_unit_id.h"
#include "services/ads/banner_ad.h"
#include "services/ads/interstitial_ad_component.h"
#include "tests/services/services_fixture.h"

namespace {

class AdsTemplateTest : public services_test::ServicesTest {};

TEST_F(AdsTemplateTest, CarriesBothAdBehaviours) {
  engine::AssetDatabase assets(std::filesystem::path("assets"));
  auto* ads = assets.Load<engine::SceneObject>("templates/services/Ads");
  ASSERT_NE(ads, nullptr);
  EXPECT_NE(ads->GetComponent<BannerAd>(), nullptr);
  EXPECT_NE(ads->GetComponent<InterstitialAdComponent>(), nullptr);
}

}  // namespace

namespace {

TEST(ShippedSettings, CarryWellFormedAdUnitsAndALeaderboard) {
  const engine::Settings settings = engine::Settings::FromFile("config/settings.json");
  EXPECT_TRUE(sdk::IsAdUnitId(settings.GetString("ads.bannerAdUnitId")));
  EXPECT_TRUE(sdk::IsAdUnitId(settings.GetString("ads.interstitialAdUnitId")));
  EXPECT_NE(settings.GetString("gameServices.leaderboard_high_score"), "");
}

}  // namespace

namespace {

TEST(ShippedSettings, CarryTheStorePagesNoAppStoreIdAndNoReachabilityCheck) {
  const engine::Settings settings = engine::Settings::FromFile("config/settings.json");
  // Each store name is joined into two keys, so "amazon" checks review.amazonHost and
  // review.amazonPath; the path must hold the placeholder {0}.
  for (const char* store : {"googlePlay", "amazon", "appStore"}) {
    SCOPED_TRACE(store);
    EXPECT_NE(settings.GetString(std::string("review.") + store + "Host"), "");
    EXPECT_NE(settings.GetString(std::string("review.") + store + "Path").find("{0}"),
              std::string::npos);
  }
  EXPECT_TRUE(settings.Has("GameDefine.iosAppID"));
  EXPECT_EQ(settings.GetString("GameDefine.iosAppID", "unset"), "");
  EXPECT_EQ(settings.GetString("reachability.checkUrl", "unset"), "");
}

}  // namespace
