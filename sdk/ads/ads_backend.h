#pragma once

#include <functional>
#include <string>

#include "sdk/ads/ad_request.h"
#include "sdk/common/deferring_system.h"

namespace sdk {

// What serves the ad objects (BannerView, InterstitialAd, InitializeAds): one per engine, added
// as a system at FrameStage::AfterInput. Every answer arrives during a later frame, never
// inside the call; a backend does its deliveries through `deferred()`.
class AdsBackend : public DeferringSystem {
 public:
  // Starts the SDK; `onComplete` (may be none) runs once it has started.
  virtual void Initialize(std::function<void()> onComplete) = 0;
  // One load for a unit whose id has the right form; `onAnswer(filled, message)` says whether
  // an ad came, and why not when it did not.
  virtual void Load(AdFormat format, const std::string& unitId,
                    std::function<void(bool filled, const std::string& message)> onAnswer) = 0;
  // Puts a loaded banner on screen; a second banner of the same unit replaces the first.
  virtual void ShowBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
  // Covers the screen with a loaded interstitial; `onClosed` runs when the player closes it.
  virtual void ShowInterstitial(const std::string& unitId, std::function<void()> onClosed) = 0;
};

// The running engine's ads backend. With none installed it installs the local one, made from
// the application's settings (LocalAds); with no application either it answers none, with an
// error line each time, and the ad objects stay unloaded.
AdsBackend* CurrentAds();

}  // namespace sdk
