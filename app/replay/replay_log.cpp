/*
 * Packs events and presses into one byte array and unpacks them again as replay lines. The two Add
 * methods store each frame as a step from the entry before, and a pointer position only when it
 * changed, so an entry has meaning only after all those before it. Write therefore decodes from
 * the first byte, repeating the running frame and position that Add kept in the members. Any
 * change to the layout must be made in both.
 */
#include "app/replay/replay_log.h"

#include <cstring>

namespace {

using Kind = engine::InputEvent::Kind;

// Three bits hold 0 to 7. The input kinds take 0 to 4, so a further kind would collide with
// kDayKind.
constexpr std::uint8_t kKindBits = 0x07;  // an input event's Kind, or kDayKind
constexpr std::uint8_t kDayKind = 5;
constexpr std::uint8_t kStaysBit = 0x08;  // a pointer event where the one before it was
constexpr int kFrameShift = 4;
// The largest value four bits hold, so it serves as the mark for "a number follows" and cannot
// stand for 15 steps itself.
constexpr std::int64_t kFramesInHead = 15;  // this many or more follow the head byte

bool IsKey(Kind kind) {
  return kind == Kind::KeyDown || kind == Kind::KeyUp;
}

// Bit for bit, so -0 is kept apart from 0 as the lines tell them apart.
bool SameBits(glm::vec2 a, glm::vec2 b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Whole numbers as zigzag varints, so a frame step back costs as little as one forward.
void PutNumber(std::vector<std::uint8_t>& bytes, std::int64_t steps) {
  // Maps 0, -1, 1, -2 to 0, 1, 2, 3. For example, 300 steps become 600, stored as 0xD8 0x04: the
  // low seven bits first, with the top bit set while more bytes follow.
  auto value = (static_cast<std::uint64_t>(steps) << 1) ^ static_cast<std::uint64_t>(steps >> 63);
  for (; value >= 0x80; value >>= 7)
    bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
  bytes.push_back(static_cast<std::uint8_t>(value));
}

// Reads what PutNumber wrote and moves `at` past it. There is no end to check against, so `at`
// must stand on the first byte of a number.
std::int64_t TakeNumber(const std::uint8_t*& at) {
  std::uint64_t value = 0;
  for (int shift = 0;; shift += 7) {
    const std::uint8_t byte = *at++;
    value |= std::uint64_t{byte & 0x7Fu} << shift;
    if (!(byte & 0x80)) break;
  }
  // Undoes the zigzag: 3 gives 1 ^ -1, which is -2.
  return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
}

void PutFloat(std::vector<std::uint8_t>& bytes, float value) {
  std::uint8_t raw[sizeof value];
  std::memcpy(raw, &value, sizeof value);
  bytes.insert(bytes.end(), raw, raw + sizeof value);
}

float TakeFloat(const std::uint8_t*& at) {
  float value;
  std::memcpy(&value, at, sizeof value);
  at += sizeof value;
  return value;
}

}  // namespace

// Finishes and stores the head byte, so the kind and stays bits must be in `head` before the call
// and the payload must be added after it. Two frames on sets 0x20; 15 frames on sets 0xF0 and adds
// the byte 0x1E.
void ReplayLog::AddFrame(int frame, std::uint8_t& head) {
  const std::int64_t steps = std::int64_t{frame} - lastFrame_;
  lastFrame_ = frame;
  // A step back is negative and does not fit the head, so it takes the number form too.
  if (steps >= 0 && steps < kFramesInHead) {
    head |= static_cast<std::uint8_t>(steps << kFrameShift);
    bytes_.push_back(head);
    return;
  }
  head |= static_cast<std::uint8_t>(kFramesInHead << kFrameShift);
  bytes_.push_back(head);
  PutNumber(bytes_, steps);
}

void ReplayLog::Add(const ReplayEvent& event) {
  const Kind kind = event.event.kind;
  // The first pointer event is compared with (0, 0), the position Write starts from as well.
  const bool stays = !IsKey(kind) && SameBits(event.event.position, lastPosition_);
  std::uint8_t head = static_cast<std::uint8_t>(kind) | (stays ? kStaysBit : 0);
  AddFrame(event.frame, head);
  if (IsKey(kind)) {
    bytes_.push_back(static_cast<std::uint8_t>(event.event.key));
  } else if (!stays) {
    PutFloat(bytes_, event.event.position.x);
    PutFloat(bytes_, event.event.position.y);
    lastPosition_ = event.event.position;
  }
}

void ReplayLog::Add(const ReplayDay& day) {
  std::uint8_t head = kDayKind;
  AddFrame(day.frame, head);
  // The length goes first because the text has no terminator.
  PutNumber(bytes_, static_cast<std::int64_t>(day.day.size()));
  bytes_.insert(bytes_.end(), day.day.begin(), day.day.end());
}

void ReplayLog::Write(std::ostream& out) const {
  int frame = 0;
  glm::vec2 position{0.f};
  const std::uint8_t* at = bytes_.data();
  const std::uint8_t* const end = at + bytes_.size();
  while (at < end) {
    const std::uint8_t head = *at++;
    const std::int64_t steps = head >> kFrameShift;
    // The number, if there is one, comes straight after the head byte and must be taken before the
    // payload.
    frame += static_cast<int>(steps == kFramesInHead ? TakeNumber(at) : steps);
    if ((head & kKindBits) == kDayKind) {
      const auto length = static_cast<std::size_t>(TakeNumber(at));
      WriteReplayDay(out, {frame, std::string(reinterpret_cast<const char*>(at), length)});
      at += length;
      continue;
    }
    ReplayEvent event{frame, {}};
    event.event.kind = static_cast<Kind>(head & kKindBits);
    if (IsKey(event.event.kind)) {
      event.event.key = static_cast<engine::Key>(*at++);
    } else {
      if (!(head & kStaysBit)) {
        position.x = TakeFloat(at);
        position.y = TakeFloat(at);
      }
      event.event.position = position;
    }
    WriteReplayEvent(out, event);
  }
}
