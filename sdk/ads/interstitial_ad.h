#pragma once

#include <memory>
#include <string>

#include "sdk/ads/ad_event.h"
#include "sdk/ads/ad_request.h"

namespace sdk {

// One full-screen ad for one ad unit, loaded at most once and shown at most once; a new ad
// needs a new object. Keep it in a std::shared_ptr (events reach it only through one);
// dropping it drops its pending load and its events.
//
// States: New -> Loading (LoadAd) -> Loaded or Failed (the backend's answer, a later frame);
// Loaded -> Showing (Show) -> Closed (the player closes it).
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
 public:
  explicit InterstitialAd(std::string unitId);

  const std::string& unitId() const { return unitId_; }

  AdEvent<InterstitialAd, AdEventArgs> onLoaded;
  AdEvent<InterstitialAd, AdFailedToLoadEventArgs> onFailedToLoad;
  AdEvent<InterstitialAd, AdEventArgs> onClosed;

  // Starts the object's one load. A unit id not of the ad unit form (see IsAdUnitId) is
  // refused with an error line and the ad stays unloaded (no event); a second load is ignored.
  void LoadAd(const AdRequest& request);
  // True from the loaded report until the ad is shown.
  bool IsLoaded() const { return state_ == State::Loaded; }
  bool IsShowing() const { return state_ == State::Showing; }
  // Covers the screen with the ad when it is loaded; otherwise does nothing.
  void Show();

 private:
  enum class State { New, Loading, Loaded, Failed, Showing, Closed };

  std::string unitId_;
  State state_ = State::New;
};

}  // namespace sdk
