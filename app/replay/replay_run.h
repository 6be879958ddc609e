#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "app/replay/replay_file.h"

namespace engine {
class Engine;
}

// Writes a game's replay while it is played: the head at once, each event as the engine takes
// it in (watching the engine's input), the end line at Finish. The program counts the frames.
class ReplayRecorder {
 public:
  // False with `error` when the file cannot be made.
  bool Start(const std::filesystem::path& file, const ReplayHead& head, engine::Engine& engine,
             std::string& error);
  // Call before each frame with its number, from 0.
  void BeforeFrame(int frame) { frame_ = frame; }
  // The end line, after the last frame; `frames` played.
  void Finish(engine::Engine& engine, int frames);

 private:
  std::ofstream out_;
  int frame_ = 0;
};

// Feeds a replay's events back into the engine, each on the frame it was taken in.
class ReplayPlayer {
 public:
  explicit ReplayPlayer(Replay replay) : replay_(std::move(replay)) {}
  const Replay& replay() const { return replay_; }
  // Pushes the events of frame `frame`; call before each frame, in order from 0.
  void BeforeFrame(int frame, engine::Engine& engine);

 private:
  Replay replay_;
  std::size_t next_ = 0;
};

// The replay in `file` (at most 64 MiB), or none with `error` in one line.
std::optional<Replay> LoadReplay(const std::filesystem::path& file, const std::string& version,
                                 std::string& error);
