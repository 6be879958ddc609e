/*
 * Finds the engine's ads backend, or installs the local one when there is none.
 */
#include "sdk/ads/ads_backend.h"

#include <memory>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "sdk/ads/local_ads.h"

namespace sdk {

AdsBackend* CurrentAds() {
  engine::Engine& engine = engine::Engine::Get();
  // Looked up first, so a backend installed beforehand is used instead of the local one.
  if (auto* backend = engine.GetSystem<AdsBackend>()) return backend;
  if (auto* application = engine.GetSystem<engine::Application>()) {
    return &InstallLocalAds(engine, LocalAdsSettings::From(application->settings()));
  }
  engine::LogError("Ads: no ads backend and no application settings; ads stay unloaded");
  return nullptr;
}

}  // namespace sdk
