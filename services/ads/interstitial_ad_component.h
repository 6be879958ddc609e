#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "sdk/ads/interstitial_ad.h"

// Keeps one interstitial of unit `interstitialAdUnitId` (setting "ads.interstitialAdUnitId")
// loading or loaded and shows it when asked. The first load starts when the behaviour is
// created; each close starts the next, on a new ad object. A failed load is not retried, so
// after one the component shows nothing for the rest of its life.
class InterstitialAdComponent : public engine::Behaviour {
  ENGINE_TYPE(InterstitialAdComponent)

 public:
  // The ad object of the current load, replaced on every reload; none before creation.
  std::shared_ptr<sdk::InterstitialAd> interstitial;

  // The current ad object's loaded flag.
  bool isAdLoaded() const;
  // Shows the current interstitial when it is loaded; otherwise does nothing (nothing is
  // queued). Returns at once; the game does not wait for the ad to close.
  void Show();

  // Handlers of the current ad object's events: a close starts a new load; a failed load is
  // left as it is.
  void HandleOnAdClosed(sdk::InterstitialAd& sender, const sdk::AdEventArgs& args);
  void HandleOnAdFailedToLoad(sdk::InterstitialAd& sender,
                              const sdk::AdFailedToLoadEventArgs& args);

 protected:
  void OnCreate() override;

 private:
  void RequestInterstitial();
};
