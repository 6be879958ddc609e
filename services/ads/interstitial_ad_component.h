#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "sdk/ads/interstitial_ad.h"

// Keeps one interstitial of unit `interstitialAdUnitId` (setting "ads.interstitialAdUnitId")
// loading or loaded and shows it when asked. The first load starts when the behaviour is
// created; each close starts the next, on a new ad object. A failed load is tried again after
// 2 s of real time, then 4, 8 ... up to 64 s between tries; a load that fills resets the delay.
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

  // Handlers of the current ad object's events: a close starts a new load; a failed load starts
  // the next try after the current delay.
  void HandleOnAdLoaded(sdk::InterstitialAd& sender, const sdk::AdEventArgs& args);
  void HandleOnAdClosed(sdk::InterstitialAd& sender, const sdk::AdEventArgs& args);
  void HandleOnAdFailedToLoad(sdk::InterstitialAd& sender,
                              const sdk::AdFailedToLoadEventArgs& args);

 protected:
  void OnCreate() override;

  static constexpr float kFirstRetrySeconds = 2.f;
  static constexpr float kLongestRetrySeconds = 64.f;

 private:
  void RequestInterstitial();
  engine::Routine RequestAfter(float seconds);

  float retrySeconds_ = kFirstRetrySeconds;  // the wait before the next try after a failure
};
