/*
 * Turns a recorded game into text with WriteReplay and back with ReadReplay, all in memory. The
 * text holds one JSON object per line: a head, then input events and day presses in frame order,
 * then an end line with the frame count, score and digest. ReadReplay is also given the version to
 * accept and a string for its error, and returns an empty optional when it refuses. One test goes
 * through both functions; the others give ReadReplay handwritten lines and check the result or the
 * exact message.
 */
#include "app/replay/replay_file.h"

#include <sstream>

#include <gtest/gtest.h>

namespace {

using Kind = engine::InputEvent::Kind;

const std::string kHead =
    R"({"replay":2,"version":"1.2.3","seed":7,"scene":"Game","width":720,"height":1280,"day":"2026-12-24","daily":false})";
// The end value is the number of frames played, so with 100 the last frame an event may carry is
// 99.
const std::string kEnd = R"({"end":100,"score":3400,"digest":"06b50b2f8d49b81c"})";

std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const auto& line : lines)
    text += line + "\n";
  return text;
}

}  // namespace

TEST(ReplayFile, WrittenLinesReadBackTheSameGame) {
  Replay written;
  // The seed is above 2147483647, so it would not survive a trip through a signed 32-bit number.
  // The window differs from the usual 720 by 1280, so a default size left in place would show.
  written.head = {"1.2.3", 4000000000u, "Game", {1080, 2400}, "2026-12-24", true};
  // Frames may repeat but not go back: two events share frame 0 and two share frame 9. One third
  // has no exact decimal form, so the writer must print enough digits for the same float to
  // return. Key events carry a key and an empty position.
  written.events = {{0, {Kind::Move, {360.25f, 178.5f}}},
                    {0, {Kind::Down, {360.25f, 178.5f}}},
                    {3, {Kind::Up, {1.f / 3.f, 2.f}}},
                    {9, {Kind::KeyDown, {}, engine::Key::Escape}},
                    {9, {Kind::KeyUp, {}, engine::Key::Tab}}};
  // Presses of the Daily control: at the first event's frame, between events, after the last.
  written.days = {{0, "2026-12-24"}, {5, "2026-12-25"}, {9, "2026-12-25"}};
  // Ten frames are numbered 0 to 9, so the events and the press at frame 9 are just within the
  // game.
  written.end = {10, 1234, "0123456789abcdef"};
  std::ostringstream out;
  WriteReplay(out, written);

  std::string error;
  const auto read = ReadReplay(out.str(), "1.2.3", error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->head.seed, 4000000000u);
  EXPECT_EQ(read->head.scene, "Game");
  EXPECT_EQ(read->head.window, glm::ivec2(1080, 2400));
  EXPECT_EQ(read->head.day, "2026-12-24");
  EXPECT_TRUE(read->head.daily);
  // The sizes must match before the loop, which indexes the read list by the written list's
  // length.
  ASSERT_EQ(read->events.size(), written.events.size());
  for (std::size_t i = 0; i < written.events.size(); ++i) {
    const auto& want = written.events[i];
    const auto& got = read->events[i];
    EXPECT_EQ(got.frame, want.frame) << i;
    EXPECT_EQ(got.event.kind, want.event.kind) << i;
    EXPECT_EQ(got.event.position, want.event.position) << i;  // exactly: taps hit the same pixel
    EXPECT_EQ(got.event.key, want.event.key) << i;
  }
  // Presses share the file with the events but come back in a list of their own. The two with the
  // same date, at frames 5 and 9, are both kept.
  ASSERT_EQ(read->days.size(), written.days.size());
  for (std::size_t i = 0; i < written.days.size(); ++i) {
    EXPECT_EQ(read->days[i].frame, written.days[i].frame) << i;
    EXPECT_EQ(read->days[i].day, written.days[i].day) << i;
  }
  EXPECT_EQ(read->end.frames, 10);
  EXPECT_EQ(read->end.score, 1234);
  EXPECT_EQ(read->end.digest, "0123456789abcdef");
}

// A file from before presses of the Daily control had lines: its presses play the head's day.
TEST(ReplayFile, AnOlderFileWithoutPressLinesReadsWithNone) {
  std::string error;
  // The event line names its kind before its frame, unlike most lines in the table below: fields
  // are found by name, not by place.
  const auto read = ReadReplay(
      Lines({kHead, R"({"event":"down","frame":4,"x":1.0,"y":2.0})", kEnd}), "1.2.3", error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->events.size(), 1u);
  EXPECT_TRUE(read->days.empty());
  EXPECT_EQ(read->head.day, "2026-12-24");
}

TEST(ReplayFile, RefusesWhatDoesNotMatchWithOneLineNamingIt) {
  // Holds a whole replay text and the exact message it must give, line number included.
  struct Case {
    std::string bytes;
    std::string error;
  };
  const Case cases[] = {
      {"", "an empty file"},
      {Lines({kHead}), "no end line (the recording was cut short)"},
      {Lines({"{not json", kEnd}), "line 1: not a JSON object"},
      {Lines({"[1,2]", kEnd}), "line 1: not a JSON object"},
      {Lines(
           {R"({"replay":3,"version":"1.2.3","seed":7,"scene":"Game","width":720,"height":1280,"day":"2026-12-24","daily":false})",
            kEnd}),
       "line 1: a replay of another format (this program reads format 2)"},
      {Lines(
           {R"({"replay":2,"version":"1.2.4","seed":7,"scene":"Game","width":720,"height":1280,"day":"2026-12-24","daily":false})",
            kEnd}),
       "line 1: recorded by version 1.2.4, this is 1.2.3"},
      {Lines(
           {R"({"replay":2,"version":"1.2.3","scene":"Game","width":720,"height":1280,"day":"2026-12-24","daily":false})",
            kEnd}),
       "line 1: missing field 'seed'"},
      {Lines(
           {R"({"replay":2,"version":"1.2.3","seed":"7","scene":"Game","width":720,"height":1280,"day":"2026-12-24","daily":false})",
            kEnd}),
       "line 1: field 'seed' is not a whole number"},
      {Lines(
           {R"({"replay":2,"version":"1.2.3","seed":-1,"scene":"Game","width":720,"height":1280,"day":"2026-12-24","daily":false})",
            kEnd}),
       "line 1: field 'seed' is out of range"},
      {Lines(
           {R"({"replay":2,"version":"1.2.3","seed":7,"scene":"Game","width":720,"height":9,"day":"2026-12-24","daily":false})",
            kEnd}),
       "line 1: field 'height' is out of range"},
      {Lines({R"({"replay":2,"version":"1.2.3","seed":7,"scene":"Game","width":720,"height":1280})",
              kEnd}),
       "line 1: missing field 'day'"},
      {Lines(
           {R"({"replay":2,"version":"1.2.3","seed":7,"scene":"Game","width":720,"height":1280,"day":"2026-02-30"})",
            kEnd}),
       "line 1: field 'day' is not a date"},
      {Lines(
           {R"({"replay":2,"version":"1.2.3","seed":7,"scene":"Game","width":720,"height":1280,"day":"2026-12-24","daily":1})",
            kEnd}),
       "line 1: field 'daily' is not true or false"},
      {Lines({kHead, R"({"frame":1,"event":"down","x":"1","y":2})", kEnd}),
       "line 2: field 'x' is not a number"},
      {Lines({kHead, R"({"frame":1,"event":"down","y":2})", kEnd}), "line 2: missing field 'x'"},
      {Lines({kHead, R"({"frame":1.5,"event":"down","x":1,"y":2})", kEnd}),
       "line 2: field 'frame' is not a whole number"},
      {Lines({kHead, R"({"frame":1,"event":"wiggle","x":1,"y":2})", kEnd}),
       "line 2: unknown event 'wiggle'"},
      {Lines({kHead, R"({"frame":1,"event":"key-down","key":"F1"})", kEnd}),
       "line 2: unknown key 'F1'"},
      {Lines({kHead, R"({"frame":1,"event":"do\nwn","x":1,"y":2})", kEnd}),
       R"(line 2: unknown event 'do\x0awn')"},
      {Lines(
           {R"({"replay":2,"version":"1.2\n3","seed":7,"scene":"Game","width":720,"height":1280,"day":"2026-12-24","daily":false})",
            kEnd}),
       R"(line 1: recorded by version 1.2\x0a3, this is 1.2.3)"},
      {Lines({kHead, R"({"frame":1,"event":"key-down","key":"F\u0001"})", kEnd}),
       R"(line 2: unknown key 'F\x01')"},
      {Lines({kHead, "{\"frame\":1,\"event\":\"" + std::string(100, 'w') + "\",\"x\":1,\"y\":2}",
              kEnd}),
       "line 2: unknown event '" + std::string(40, 'w') + "...'"},
      {Lines({kHead, R"({"frame":5,"event":"up","x":1,"y":2})",
              R"({"frame":4,"event":"up","x":1,"y":2})", kEnd}),
       "line 3: an event before the one on the line above"},
      {Lines({kHead, R"({"frame":100,"event":"up","x":1,"y":2})", kEnd}),
       "line 3: an event at or after the last frame"},
      {Lines({kHead, R"({"frame":1,"day":"2026-13-01"})", kEnd}),
       "line 2: field 'day' is not a date"},
      {Lines({kHead, R"({"frame":1,"day":20261224})", kEnd}), "line 2: field 'day' is not a text"},
      {Lines({kHead, R"({"day":"2026-12-24"})", kEnd}), "line 2: missing field 'frame'"},
      {Lines({kHead, R"({"frame":5,"event":"up","x":1,"y":2})", R"({"frame":4,"day":"2026-12-24"})",
              kEnd}),
       "line 3: an event before the one on the line above"},
      {Lines({kHead, R"({"frame":100,"day":"2026-12-24"})", kEnd}),
       "line 3: an event at or after the last frame"},
      {Lines({kHead, R"({"end":100,"score":1})"}), "line 2: missing field 'digest'"},
      {Lines({kHead, kEnd, kEnd}), "line 3: lines after the end line"},
  };
  for (const Case& each : cases) {
    // A new string for each case, so a message left from the case before cannot satisfy the
    // comparison.
    std::string error;
    EXPECT_FALSE(ReadReplay(each.bytes, "1.2.3", error)) << each.bytes;
    // The whole message is compared, so changing its wording or its line number means changing the
    // table too.
    EXPECT_EQ(error, each.error) << each.bytes;
  }
}
