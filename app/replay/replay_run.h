#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/replay/replay_file.h"

namespace engine {
class Engine;
}

// Records a game while it is played: the head at once, each event as the engine takes it in
// (watching the engine's input), kept in memory for Snapshot and, when recording to a file,
// written there as the game goes with the end line at Finish. The program counts the frames.
class ReplayRecorder {
 public:
  // The most bytes of lines kept in memory; a longer game can no longer be snapshot.
  static constexpr std::size_t kMostKeptBytes = std::size_t{32} << 20;

  // Starts recording; `file` empty: in memory only. False with `error` when the file cannot
  // be made.
  bool Start(const ReplayHead& head, engine::Engine& engine, const std::filesystem::path& file,
             std::string& error);
  // Call before each frame with its number, from 0.
  void BeforeFrame(int frame) { frame_ = frame; }
  // The frame being played.
  int frame() const { return frame_; }
  // The end line into the file, after the last frame; `frames` played.
  void Finish(engine::Engine& engine, int frames);
  // The whole replay of the game so far, ending with the state after `frames` frames; none
  // once the kept lines outgrew kMostKeptBytes.
  std::optional<std::string> Snapshot(engine::Engine& engine, int frames) const;

 private:
  void Keep(const std::string& lines);

  std::ofstream out_;
  std::string kept_;
  bool outgrown_ = false;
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
