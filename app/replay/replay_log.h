#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

#include <glm/vec2.hpp>

#include "app/replay/replay_file.h"

// The event and press lines of a replay, kept in memory in a few bytes each while the game is
// played, and written back as exactly the lines WriteReplayEvent and WriteReplayDay write. An
// entry is one byte (the kind, the frames since the entry before when fewer than 15, whether a
// pointer event is where the one before it was), then the frames when more, and the key, the
// position when it moved, or the day: about 1 byte for a press or release where the pointer
// already is, 9 for a move, 2 for a key, where the line itself takes some 55.
class ReplayLog {
 public:
  void Add(const ReplayEvent& event);
  void Add(const ReplayDay& day);
  // Bytes kept.
  std::size_t size() const { return bytes_.size(); }
  // Every line, in the order added.
  void Write(std::ostream& out) const;

 private:
  void AddFrame(int frame, std::uint8_t& head);

  std::vector<std::uint8_t> bytes_;
  int lastFrame_ = 0;
  glm::vec2 lastPosition_{0.f};
};
