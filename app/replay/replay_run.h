#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/replay/replay_file.h"
#include "app/replay/replay_log.h"

namespace engine {
class Engine;
}

// Records a game while it is played: the head at once, each event as the engine takes it in
// (watching the engine's input), kept in memory for Snapshot (compactly: ReplayLog) and, when
// recording to a file, written there as the game goes with the end line at Finish. The program
// counts the frames.
class ReplayRecorder {
 public:
  // The most bytes of event lines a snapshot holds by default (half what a replay file may
  // be); a longer game can no longer be snapshot, and its events are no longer kept.
  static constexpr std::size_t kMostKeptBytes = std::size_t{32} << 20;

  explicit ReplayRecorder(std::size_t mostKeptBytes = kMostKeptBytes)
      : mostKeptBytes_(mostKeptBytes) {}

  // Starts recording; `file` empty: in memory only. False with `error` when the file cannot
  // be made.
  bool Start(const ReplayHead& head, engine::Engine& engine, const std::filesystem::path& file,
             std::string& error);
  // Call before each frame with its number, from 0.
  void BeforeFrame(int frame) { frame_ = frame; }
  // The frame being played.
  int frame() const { return frame_; }
  // A press of the Daily control in this frame started a game of `day` ("YYYY-MM-DD").
  void NoteDay(const std::string& day);
  // The end line into the file, after the last frame; `frames` played.
  void Finish(engine::Engine& engine, int frames);
  // The whole replay of the game so far, ending with the state after `frames` frames; none
  // once its event lines outgrew the most bytes kept.
  std::optional<std::string> Snapshot(engine::Engine& engine, int frames) const;

  // No event's line is longer (the longest frame, kind and key names and coordinates included),
  // so events kept in memory need no line of their own while that many more stay within the
  // most bytes kept.
  static constexpr std::size_t kLongestEventLine = 160;

 private:
  // Writes the line of `event` into the file, when there is one, and keeps the event.
  void Keep(const ReplayEvent& event);
  void Keep(const ReplayDay& day);
  // Writes `line`, the line of `entry`, into the file and keeps the entry, unless the kept lines
  // outgrow the most bytes kept.
  template <class Entry>
  void KeepLine(const Entry& entry, const std::string& line);
  // Counts the bytes of every kept line, from here on exactly.
  void MeasureKept();

  std::size_t mostKeptBytes_;
  std::ofstream out_;
  ReplayHead head_;
  ReplayLog kept_;
  // Bytes of the lines kept_ writes, but for the last `unmeasured_` events: each of those is at
  // most kLongestEventLine. Once that bound could pass the most bytes kept, every line counts.
  std::size_t keptLineBytes_ = 0;
  std::size_t unmeasured_ = 0;
  bool measuring_ = false;
  std::ostringstream line_;  // one event's line, each time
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
  // The day recorded for a press of the Daily control in the frame being played; none when
  // none was (then the press plays the head's day).
  std::optional<std::string> TakeDayOfPress();

 private:
  Replay replay_;
  std::size_t next_ = 0;
  std::size_t nextDay_ = 0;
  int frame_ = 0;
};

// The replay in `file` (at most 64 MiB), or none with `error` in one line.
std::optional<Replay> LoadReplay(const std::filesystem::path& file, const std::string& version,
                                 std::string& error);
