/*
 * Takes one interstitial through its states, driven by LoadAd, Show and the backend's callbacks.
 */
#include "sdk/ads/interstitial_ad.h"

#include <utility>

#include "engine/core/log.h"
#include "sdk/ads/ad_unit_id.h"
#include "sdk/ads/ads_backend.h"

namespace sdk {

InterstitialAd::InterstitialAd(std::string unitId) : unitId_(std::move(unitId)) {}

void InterstitialAd::LoadAd(const AdRequest&) {
  // Every state but New is refused, which allows one load per object. A bad id or an absent
  // backend returns before the state changes, so LoadAd may be called again after either.
  if (state_ != State::New) return;
  if (!IsAdUnitId(unitId_)) {
    engine::LogError(
        "Ads: interstitial unit id \"" + unitId_ +
        "\" is not an ad unit id (app id, '/', 10 digits); the interstitial stays unloaded");
    return;
  }
  AdsBackend* backend = CurrentAds();
  if (!backend) return;
  state_ = State::Loading;
  backend->Load(AdFormat::Interstitial, unitId_,
                [weak = weak_from_this()](bool filled, const std::string& message) {
                  const std::shared_ptr<InterstitialAd> self = weak.lock();
                  if (!self) return;
                  if (filled) {
                    // The state changes before the event is raised, so a loaded handler can call
                    // Show straight away.
                    self->state_ = State::Loaded;
                    self->onLoaded.Raise(*self, {});
                  } else {
                    self->state_ = State::Failed;
                    self->onFailedToLoad.Raise(*self, {message});
                  }
                });
}

void InterstitialAd::Show() {
  if (state_ != State::Loaded) return;
  AdsBackend* backend = CurrentAds();
  if (!backend) return;
  // Set before the backend is called, so a second Show is ignored while the ad is up.
  state_ = State::Showing;
  backend->ShowInterstitial(unitId_, [weak = weak_from_this()] {
    // Held for the whole event: a closed handler typically replaces this very object.
    const std::shared_ptr<InterstitialAd> self = weak.lock();
    if (!self) return;
    self->state_ = State::Closed;
    self->onClosed.Raise(*self, {});
  });
}

}  // namespace sdk
