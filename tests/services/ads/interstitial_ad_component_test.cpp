/*
 * Follows an interstitial through its life on a scripted ad backend: load on creation, show,
 * close, reload, and retry after failures. Tests move it on by stepping frames and by closing the
 * ad from the backend's side, then read the backend's counts of loads and shows. Show has an
 * effect only after a load has answered, so the order of steps matters.
 */
#include "services/ads/interstitial_ad_component.h"

#include <memory>
#include <vector>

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

  // Frames stepped until the backend has seen `count` loads in all (60 frames a second).
  int FramesUntilLoads(std::size_t count) {
    int frames = 0;
    // The cap ends the loop with a wrong count instead of a hang when no load comes. The longest
    // wanted delay, 64 s at 60 frames a second, is 3840 frames.
    for (; ads.loads.size() < count && frames < 10000; ++frames)
      Step();
    return frames;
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
  // Holding the pointer keeps the first ad alive, so its address cannot be reused and the
  // inequality below proves a new object.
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

TEST_F(InterstitialAdComponentTest, FailedLoadsAreTriedAgainAfterAGrowingDelay) {
  ads.fill = false;
  InterstitialAdComponent* component = Create();
  std::vector<int> gaps;
  // Creation makes load 1, so these are the seven gaps before loads 2 to 8.
  for (std::size_t loads = 2; loads <= 8; ++loads)
    gaps.push_back(FramesUntilLoads(loads));
  // 2, 4, 8, 16, 32, 64 and again 64 seconds, each after the one-frame answer of the last try.
  const std::vector<int> seconds{2, 4, 8, 16, 32, 64, 64};
  // Two frames of tolerance take in the one-frame answer: the first gap has to lie between 118 and
  // 122.
  for (std::size_t i = 0; i < gaps.size(); ++i)
    EXPECT_NEAR(gaps[i], seconds[i] * 60, 2) << i;

  ads.fill = true;
  FramesUntilLoads(9);
  Step();
  EXPECT_TRUE(component->isAdLoaded());
  component->Show();
  EXPECT_EQ(ads.interstitialsShown, 1);

  // A fill resets the delay: the next failure is tried again after 2 s.
  ads.fill = false;
  ads.CloseInterstitial();
  // Load 10 is the one the close starts; its failure begins the wait that is measured up to load
  // 11.
  FramesUntilLoads(10);
  EXPECT_NEAR(FramesUntilLoads(11), 2 * 60, 2);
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
