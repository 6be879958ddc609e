/*
 * Looks the leaderboard's identifier up in the settings on every call and keeps no copy.
 */
#include "services/game_services/gpgs_ids.h"

#include "services/settings_value.h"

std::string GPGSIds::leaderboard_high_score() {
  return ReadSetting("gameServices.leaderboard_high_score");
}
