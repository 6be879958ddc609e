#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/input.h"

// A recorded game as JSON lines: a head line with what the game's course depends on, one line
// per input event with the frame (counted from 0) that took it in, one line per press of the
// Daily control with its frame and the day it played, and an end line with the frames played
// and the end state. Frames are exactly kReplayFrameStep seconds each when recorded and when
// replayed, so the same inputs on the same frames give the same game. Files recorded before
// presses had lines of their own have none: every press in them plays the head's day.
inline constexpr int kReplayFormat = 2;
inline constexpr double kReplayFrameStep = 1.0 / 60.0;

struct ReplayHead {
  std::string version;  // the program's version that recorded it
  std::uint32_t seed = 0;
  std::string scene;
  glm::ivec2 window{720, 1280};    // taps are screen pixels of this window
  std::string day = "1970-01-01";  // the day at the start ("YYYY-MM-DD"), --daily's if given
  bool daily = false;              // the first game is that day's challenge (--daily)
};

struct ReplayEvent {
  int frame = 0;
  engine::InputEvent event;
};

// A press of the Daily control that started a game, and the day that game played.
struct ReplayDay {
  int frame = 0;
  std::string day;  // "YYYY-MM-DD"
};

struct ReplayEnd {
  int frames = 0;
  int score = 0;
  std::string digest;  // EndStateDigest of the last frame
};

struct Replay {
  ReplayHead head;
  std::vector<ReplayEvent> events;  // in frame order
  std::vector<ReplayDay> days;      // in frame order; none in older files
  ReplayEnd end;
};

// The replay in `bytes`, or none with `error` saying in one line what does not fit: a line
// that is not JSON, another format or program version than `version`, a missing field, a field
// of the wrong type or range, events or presses out of frame order, no end line or lines after
// it.
std::optional<Replay> ReadReplay(std::string_view bytes, const std::string& version,
                                 std::string& error);

// The lines of a replay, written as the game goes so a recording cut short keeps its events.
void WriteReplayHead(std::ostream& out, const ReplayHead& head);
void WriteReplayEvent(std::ostream& out, const ReplayEvent& event);
void WriteReplayDay(std::ostream& out, const ReplayDay& day);
void WriteReplayEnd(std::ostream& out, const ReplayEnd& end);
// All of `replay`: the head, the events and presses by frame (a frame's events before its
// presses, as they are recorded), the end.
void WriteReplay(std::ostream& out, const Replay& replay);
