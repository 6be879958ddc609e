#pragma once

#include <string>

// The game-services console's identifiers, from the settings.
class GPGSIds {
 public:
  // The high-score leaderboard: setting "gameServices.leaderboard_high_score"; empty when
  // missing (a report to it is then refused).
  static std::string leaderboard_high_score();
};
