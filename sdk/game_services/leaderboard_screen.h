#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "sdk/game_services/game_services_database.h"

namespace sdk {

// The local game services' leaderboard screen: an opaque full-screen panel over every game
// canvas (the interstitial aside) that takes the pointer from what lies beneath. It lists the
// board's top scores and the signed-in player's best, sized for the screen it opens on; its
// "Close" button (the screen's default, so Enter presses it), a tap anywhere on it, as its
// "tap to close" line says, or the back key closes it.
class LeaderboardScreen : public engine::Behaviour {
  ENGINE_TYPE(LeaderboardScreen)

 public:
  // What the screen shows, top to bottom: the title, one line per top score
  // ("1. Local player  120"), or "No scores yet", then "Your best: 120 (#1)" or
  // "Your best: no score yet".
  std::vector<std::string> lines;

  static std::vector<std::string> Lines(const std::vector<LeaderboardEntry>& top,
                                        const std::optional<LeaderboardEntry>& best);
  // Builds the screen on a new canvas in the kept scene.
  static LeaderboardScreen* Open(engine::Engine& engine, std::vector<std::string> lines);
  // Adds `heading` as a line under the last one and answers the area beneath it, down to the
  // "tap to close" line, for more content (the history list), laid out in the pixels of a
  // 720 x 1280 screen: the area is scaled to the screen as the lines are. Taps on the area's
  // content close the screen like any other unless that content takes them.
  engine::RectTransform& AddArea(const std::string& heading);
  // Removes the screen at the end of the frame.
  void Close();

 protected:
  void OnFrame() override;

 private:
  float scale_ = 1.f;  // of the sizes made for a 720 x 1280 screen
};

}  // namespace sdk
