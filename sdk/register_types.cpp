#include "sdk/register_types.h"

#include "engine/core/type_info.h"
#include "sdk/game_services/leaderboard_screen.h"

namespace sdk {

void RegisterSdkTypes() {
  engine::TypeRegistry::Get().Add<LeaderboardScreen>();
}

}  // namespace sdk
