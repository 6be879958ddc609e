#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "sdk/game_services/game_services_database.h"

namespace sdk {

// The local game services' leaderboard screen, in the game's look: an opaque full-screen
// backdrop over every game canvas (the interstitial aside) that takes the pointer from what
// lies beneath, a top bar with the title and a CLOSE button (the screen's default, so Enter
// presses it), and a column of rows: the board's top scores and the signed-in player's best.
// A tap anywhere on it, as its "tap to close" line says, closes it too (and the local game
// services close it on the back key). Laid out in the units of a kLeaderboardReference screen and
// fitted again whenever the screen's size changes, so a wide window shows it as large as its
// height allows.
class LeaderboardScreen : public engine::Behaviour {
  ENGINE_TYPE(LeaderboardScreen)

 public:
  static constexpr glm::vec2 kLeaderboardReference{720.f, 1000.f};

  // What the screen shows, top to bottom: the title, one line per top score
  // ("1. Local player  120"), or "No scores yet", then "Your best: 120 (#1)" or
  // "Your best: no score yet".
  std::vector<std::string> lines;

  static std::vector<std::string> Lines(const std::vector<LeaderboardEntry>& top,
                                        const std::optional<LeaderboardEntry>& best);
  // Builds the screen on a new canvas in the kept scene.
  static LeaderboardScreen* Open(engine::Engine& engine, std::vector<std::string> lines);
  // Adds `heading` under the last row and answers the area beneath it, down to the "tap to
  // close" line, for more content (the history list), in the screen's canvas units: as wide as
  // the rows' column with some room, and as tall as the window leaves. Taps on the area's
  // content close the screen like any other unless that content takes them.
  engine::RectTransform& AddArea(const std::string& heading);
  // Removes the screen at the end of the frame.
  void Close();

 protected:
  void OnFrame() override;

 private:
  glm::ivec2 fittedTo_{0, 0};  // the screen size the canvas was last fitted to
};

}  // namespace sdk
