/*
 * Loads the ads template from the assets folder and checks that its object carries both the banner
 * and the interstitial behaviour.
 */
#include <gtest/gtest.h>

#include "engine/data/asset_database.h"
#include "services/ads/banner_ad.h"
#include "services/ads/interstitial_ad_component.h"
#include "tests/services/services_fixture.h"

namespace {

class AdsTemplateTest : public services_test::ServicesTest {};

TEST_F(AdsTemplateTest, CarriesBothAdBehaviours) {
  // The path is relative, so the test has to run from the directory that holds assets.
  engine::AssetDatabase assets(std::filesystem::path("assets"));
  auto* ads = assets.Load<engine::SceneObject>("templates/services/Ads");
  ASSERT_NE(ads, nullptr);
  EXPECT_NE(ads->GetComponent<BannerAd>(), nullptr);
  EXPECT_NE(ads->GetComponent<InterstitialAdComponent>(), nullptr);
}

}  // namespace
