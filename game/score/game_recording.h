#pragma once

#include <functional>
#include <string>

#include "engine/core/engine.h"

// What records the game being played so that the end popup can save it as a replay. The program
// adds one as a system of its engine; with none, nothing can be saved.
class GameRecording : public engine::EngineSystem {
 public:
  // `saved`: whether the replay was written; `where`: the file written, or why not.
  using SaveAnswer = std::function<void(bool saved, const std::string& where)>;

  // Saves the game from its first frame to the end of this one into the data folder, at the end
  // of this frame; `answer` (none: nothing is told) runs then.
  virtual void SaveAtEndOfFrame(SaveAnswer answer) = 0;

  // The running engine's recording; none when the game is not recorded.
  static GameRecording* Current() { return engine::Engine::Get().GetSystem<GameRecording>(); }
};
