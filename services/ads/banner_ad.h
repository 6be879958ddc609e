#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "sdk/ads/banner_view.h"

// Initialises the ads SDK and puts the banner of unit `bannerAdUnitId` (setting
// "ads.bannerAdUnitId") at the bottom of the screen, on the behaviour's first frame: the banner
// request goes out in that same frame, without waiting for the SDK to start. The banner shows
// when it has loaded; it is never hidden, reloaded or destroyed; a failed load is ignored.
class BannerAd : public engine::Behaviour {
  ENGINE_TYPE(BannerAd)

 public:
  // The banner of the behaviour's only request; none before its first frame.
  std::shared_ptr<sdk::BannerView> bannerView;

 protected:
  void OnFirstFrame() override;

 private:
  void RequestBanner();
};
