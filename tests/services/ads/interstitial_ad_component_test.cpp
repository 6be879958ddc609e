#include "services/ads/interstitial_ad_component.h"

#include <memory>

#include <gtest/gtest.h>

#include "sdk/ads/scripted_ads.h"
#include "tests/services/services_fixture.h"

namespace {

class InterstitialAdComponentTest : public services_test::ServicesTest {
 protected:
  InterstitialAdComponentTest() : ads(sdk::InstallScriptedAds(engine())) {}

  InterstitialAdComponent* Create() {
    return engine()
        .scenes()
        .activeScene()
        .CreateObject("Ads")
        ->AddComponent<InterstitialAdComponent>();
  }

  sdk::ScriptedAds& ads;
};

TEST_F(InterstitialAdComponentTest, ShowBeforeTheFirstLoadDoesNothingAndStartsNoLoad) {
  ads.loadLatencyFrames = 3;
  InterstitialAdComponent* component = Create();
  ASSERT_EQ(ads.loads.size(), 1u);  // on creation
  EXPECT_EQ(ads.loads[0].unitId, services_test::kInterstitialUnit);
  EXPECT_EQ(ads.loads[0].format, sdk::AdFormat::Interstitial);

  component->Show();
  Step(2);
  component->Show();
  EXPECT_FALSE(component->isAdLoaded());
  EXPECT_EQ(ads.interstitialsShown, 0);
  EXPECT_EQ(ads.loads.size(), 1u);

  Step();
  EXPECT_TRUE(component->isAdLoaded());
  component->Show();
  EXPECT_EQ(ads.interstitialsShown, 1);
}

TEST_F(InterstitialAdComponentTest, CloseStartsANewLoadOnANewObjectAndShowDuringItDoesNothing) {
  InterstitialAdComponent* component = Create();
  Step();
  component->Show();
  const std::shared_ptr<sdk::InterstitialAd> first = component->interstitial;
  ads.loadLatencyFrames = 2;

  ads.CloseInterstitial();
  Step();
  ASSERT_EQ(ads.loads.size(), 2u);
  EXPECT_NE(component->interstitial, first);
  EXPECT_FALSE(component->isAdLoaded());
  component->Show();
  EXPECT_EQ(ads.interstitialsShown, 1);

  Step(2);
  EXPECT_TRUE(component->isAdLoaded());
  component->Show();
  EXPECT_EQ(ads.interstitialsShown, 2);
}

TEST_F(InterstitialAdComponentTest, FailedLoadIsNeverRetried) {
  ads.fill = false;
  InterstitialAdComponent* component = Create();
  Step(10);
  ads.fill = true;
  Step(10);
  component->Show();
  EXPECT_FALSE(component->isAdLoaded());
  EXPECT_EQ(ads.loads.size(), 1u);
  EXPECT_EQ(ads.interstitialsShown, 0);
}

TEST_F(InterstitialAdComponentTest, CloseAfterTheBehaviourIsGoneStartsNothing) {
  InterstitialAdComponent* component = Create();
  Step();
  component->Show();
  engine::Destroy(&component->sceneObject());
  Step();
  ads.CloseInterstitial();
  Step(3);
  EXPECT_EQ(ads.loads.size(), 1u);
}

}  // namespace
