/*
 * Passes the start-up callback to the current backend; with no backend it never runs.
 */
#include "sdk/ads/initialize_ads.h"

#include <utility>

#include "sdk/ads/ads_backend.h"

namespace sdk {

void InitializeAds(std::function<void()> onComplete) {
  if (AdsBackend* backend = CurrentAds()) backend->Initialize(std::move(onComplete));
}

}  // namespace sdk
