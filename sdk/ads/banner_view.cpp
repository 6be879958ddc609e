/*
 * Forwards a banner's load and show to the current backend, with one flag for a load under way and
 * one for a filled banner.
 */
#include "sdk/ads/banner_view.h"

#include <utility>

#include "engine/core/log.h"
#include "sdk/ads/ad_unit_id.h"
#include "sdk/ads/ads_backend.h"

namespace sdk {

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : unitId_(std::move(unitId)), size_(size), position_(position) {}

void BannerView::LoadAd(const AdRequest&) {
  if (!IsAdUnitId(unitId_)) {
    engine::LogError("Ads: banner unit id \"" + unitId_ +
                     "\" is not an ad unit id (app id, '/', 10 digits); the banner stays unloaded");
    return;
  }
  if (loading_) return;
  AdsBackend* backend = CurrentAds();
  if (!backend) return;
  loading_ = true;
  // The callback holds only a weak pointer, so a pending load does not keep the banner alive; the
  // locked pointer then keeps it alive while the handlers run.
  backend->Load(AdFormat::Banner, unitId_,
                [weak = weak_from_this()](bool filled, const std::string&) {
                  const std::shared_ptr<BannerView> self = weak.lock();
                  if (!self) return;
                  self->loading_ = false;
                  if (!filled) return;
                  // Set before the event so that a handler can call Show at once. Nothing clears
                  // it, so a later failed load leaves the banner showable.
                  self->loaded_ = true;
                  self->onLoaded.Raise(*self, {});
                });
}

void BannerView::Show() {
  if (!loaded_) return;
  if (AdsBackend* backend = CurrentAds()) backend->ShowBanner(unitId_, size_, position_);
}

}  // namespace sdk
