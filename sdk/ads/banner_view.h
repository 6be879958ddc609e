#pragma once

#include <memory>
#include <string>

#include "sdk/ads/ad_event.h"
#include "sdk/ads/ad_request.h"

namespace sdk {

// A banner for one ad unit, at a size and position. Keep it in a std::shared_ptr (events reach
// it only through one); dropping it drops its pending load and events, but a banner already on
// screen stays there.
class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(std::string unitId, AdSize size, AdPosition position);

  const std::string& unitId() const { return unitId_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }

  // Raised during a later frame when a load has filled.
  AdEvent<BannerView, AdEventArgs> onLoaded;

  // Starts a load. A unit id not of the ad unit form (see IsAdUnitId) is refused with an error
  // line and the banner stays unloaded; so is a load while one is already under way.
  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return loaded_; }
  // Puts the loaded banner on screen; before it has loaded, does nothing.
  void Show();

 private:
  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  bool loading_ = false;
  bool loaded_ = false;
};

}  // namespace sdk
