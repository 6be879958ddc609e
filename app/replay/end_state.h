#pragma once

#include <string>

namespace engine {
class Engine;
}

// How a game stands after its last frame: the score and a digest of the game's state (score,
// turn state and parameters, the turn's answer, where each cup stands and the scene that
// is open; not the stored best, which the player's data folder holds). Two runs that end the
// same give the same digest; none of the game: score 0 and the
// digest of the open scene alone.
struct EndState {
  int score = 0;
  std::string digest;  // 16 hexadecimal digits

  static EndState Of(engine::Engine& engine);
};
