/*
 * Starts the ads SDK and requests one bottom banner on the first frame.
 */
#include "services/ads/banner_ad.h"

#include "engine/data/field_table.h"
#include "sdk/ads/initialize_ads.h"
#include "services/settings_value.h"

ENGINE_DEFINE_TYPE(BannerAd, Behaviour) {}

void BannerAd::OnFirstFrame() {
  sdk::InitializeAds([] {});
  RequestBanner();
}

void BannerAd::RequestBanner() {
  bannerView = std::make_shared<sdk::BannerView>(ReadSetting("ads.bannerAdUnitId"),
                                                 sdk::AdSize::SmartBanner, sdk::AdPosition::Bottom);
  const sdk::AdRequest request = sdk::AdRequest::Default();
  bannerView->LoadAd(request);
  // The handler works on the sender and captures nothing, so it does not depend on this behaviour
  // still being there.
  bannerView->onLoaded.Subscribe(
      [](sdk::BannerView& sender, const sdk::AdEventArgs&) { sender.Show(); });
}
