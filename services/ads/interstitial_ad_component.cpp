/*
 * Runs the load cycle of one interstitial. RequestInterstitial makes a new ad object and its
 * events drive the next step: a close requests again at once, a failure requests again through
 * RequestAfter, and a load resets the delay.
 */
#include "services/ads/interstitial_ad_component.h"

#include <algorithm>

#include "engine/data/field_table.h"
#include "services/settings_value.h"

ENGINE_DEFINE_TYPE(InterstitialAdComponent, Behaviour) {}

bool InterstitialAdComponent::isAdLoaded() const {
  // False as well before the first request, when there is no ad object.
  return interstitial && interstitial->IsLoaded();
}

void InterstitialAdComponent::Show() {
  if (isAdLoaded()) interstitial->Show();
}

void InterstitialAdComponent::HandleOnAdLoaded(sdk::InterstitialAd&, const sdk::AdEventArgs&) {
  retrySeconds_ = kFirstRetrySeconds;
}

void InterstitialAdComponent::HandleOnAdClosed(sdk::InterstitialAd&, const sdk::AdEventArgs&) {
  RequestInterstitial();
}

void InterstitialAdComponent::HandleOnAdFailedToLoad(sdk::InterstitialAd&,
                                                     const sdk::AdFailedToLoadEventArgs&) {
  // The routine gets the current delay by value before the next line doubles it: the first failure
  // waits 2 s and leaves 4 for the second. After 64 the delay stays at 64.
  StartRoutine(RequestAfter(retrySeconds_));
  retrySeconds_ = std::min(retrySeconds_ * 2.f, kLongestRetrySeconds);
}

engine::Routine InterstitialAdComponent::RequestAfter(float seconds) {
  co_await engine::WaitRealSeconds{seconds};
  RequestInterstitial();
}

void InterstitialAdComponent::OnCreate() {
  RequestInterstitial();
}

void InterstitialAdComponent::RequestInterstitial() {
  interstitial = std::make_shared<sdk::InterstitialAd>(ReadSetting("ads.interstitialAdUnitId"));
  // Through a handle: an answer may come after this behaviour is gone.
  const engine::Ref<InterstitialAdComponent> self(this);
  // All three handlers are in place before LoadAd, so that no answer can come ahead of them.
  interstitial->onLoaded.Subscribe(
      [self](sdk::InterstitialAd& sender, const sdk::AdEventArgs& args) {
        if (self) self->HandleOnAdLoaded(sender, args);
      });
  interstitial->onClosed.Subscribe(
      [self](sdk::InterstitialAd& sender, const sdk::AdEventArgs& args) {
        if (self) self->HandleOnAdClosed(sender, args);
      });
  interstitial->onFailedToLoad.Subscribe(
      [self](sdk::InterstitialAd& sender, const sdk::AdFailedToLoadEventArgs& args) {
        if (self) self->HandleOnAdFailedToLoad(sender, args);
      });
  const sdk::AdRequest request = sdk::AdRequest::Default();
  interstitial->LoadAd(request);
}
