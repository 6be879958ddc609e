/*
 * Adds three SDK types to the engine's shared type registry; a further type needs its own Add call
 * here.
 */
#include "sdk/register_types.h"

#include "engine/core/type_info.h"
#include "sdk/game_services/leaderboard_screen.h"
#include "sdk/reachability/reachability_verifier.h"
#include "sdk/review/rating_sheet.h"

namespace sdk {

void RegisterSdkTypes() {
  auto& registry = engine::TypeRegistry::Get();
  registry.Add<LeaderboardScreen>();
  registry.Add<RatingSheet>();
  registry.Add<ReachabilityVerifier>();
}

}  // namespace sdk
