/*
 * Adds the behaviour types of ads, reachability and game history to the engine's type registry; a
 * further behaviour that data files are to name needs its own Add line here.
 */
#include "services/register_types.h"

#include "engine/core/type_info.h"
#include "services/ads/banner_ad.h"
#include "services/ads/interstitial_ad_component.h"
#include "services/game_services/history_list.h"
#include "services/reachability/irv_manager.h"

void RegisterServicesTypes() {
  auto& registry = engine::TypeRegistry::Get();
  registry.Add<BannerAd>();
  registry.Add<InterstitialAdComponent>();
  registry.Add<IRVManager>();
  registry.Add<GameHistoryRow>();
  registry.Add<GameHistoryPanel>();
}
