// The in-memory record of a game: what it keeps is written back as exactly the lines of the
// events and presses, for a long game too, and past its most bytes it keeps nothing while the file
// goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

#include "app/replay/replay_log.h"
#include "app/replay/replay_run.h"
#include "engine/core/engine.h"
#include "tests/support/temp_folder.h"

namespace {

using Kind = engine::InputEvent::Kind;

// A long game's events: every kind, keys, pointer events where the pointer was and elsewhere
// (whole, fractional, negative, large and tiny coordinates), frame steps of none to many.
std::vector<ReplayEvent> LongGame(int count) {
  std::mt19937 random(17);
  const int steps[] = {0, 0, 0, 1, 2, 14, 15, 16, 127, 128, 300, 5000};
  const float coordinates[] = {0.f, 360.f, 142.f, 1.f / 3.f, -0.f, -17.25f, 1e6f, -1e6f, 1e-7f};
  std::vector<ReplayEvent> events;
  int frame = 0;
  glm::vec2 at{0.f};
  for (int i = 0; i < count; ++i) {
    frame += steps[random() % std::size(steps)];
    ReplayEvent event{frame, {}};
    event.event.kind = static_cast<Kind>(random() % 5);
    if (event.event.kind == Kind::KeyDown || event.event.kind == Kind::KeyUp) {
      event.event.key = static_cast<engine::Key>(random() % static_cast<int>(engine::Key::Count));
    } else {
      if (random() % 2) {
        at = {coordinates[random() % std::size(coordinates)],
              static_cast<float>(random() % 2000) / 7.f};
      }
      event.event.position = at;
    }
    events.push_back(event);
  }
  events.push_back({INT_MAX - 1, {Kind::Down, at}});
  return events;
}

TEST(ReplayLog, ALongGameIsWrittenBackAsExactlyItsLines) {
  const std::vector<ReplayEvent> events = LongGame(100000);
  ReplayLog log;
  std::ostringstream want;
  std::vector<ReplayDay> days;
  for (const ReplayEvent& event : events) {
    log.Add(event);
    WriteReplayEvent(want, event);
    if (event.event.kind == Kind::KeyUp && event.event.key == engine::Key::Enter) {
      // A press of the Daily control now and then, with the day it played.
      days.push_back({event.frame, days.size() % 2 ? "2026-12-25" : "2026-12-24"});
      log.Add(days.back());
      WriteReplayDay(want, days.back());
    }
  }
  std::ostringstream got;
  log.Write(got);
  std::istringstream gotLines(got.str()), wantLines(want.str());
  std::string gotLine, wantLine;
  for (int line = 1; std::getline(wantLines, wantLine); ++line) {
    ASSERT_TRUE(std::getline(gotLines, gotLine)) << "line " << line << " is missing";
    ASSERT_EQ(gotLine, wantLine) << "line " << line;
  }
  EXPECT_FALSE(std::getline(gotLines, gotLine)) << "more lines than events";

  std::ostringstream file;
  WriteReplayHead(file, {"1.2.3", 7, "Game", {720, 1280}, "2026-12-24", false});
  log.Write(file);
  WriteReplayEnd(file, {INT_MAX, 10, "0123456789abcdef"});
  std::string error;
  const auto read = ReadReplay(file.str(), "1.2.3", error);
  ASSERT_TRUE(read) << error;
  ASSERT_GT(days.size(), 100u);
  ASSERT_EQ(read->days.size(), days.size());
  for (std::size_t i = 0; i < days.size(); ++i) {
    ASSERT_EQ(read->days[i].frame, days[i].frame) << i;
    ASSERT_EQ(read->days[i].day, days[i].day) << i;
  }
  ASSERT_EQ(read->events.size(), events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    ASSERT_EQ(read->events[i].frame, events[i].frame) << i;
    ASSERT_EQ(read->events[i].event.kind, events[i].event.kind) << i;
    ASSERT_EQ(read->events[i].event.position, events[i].event.position) << i;
    ASSERT_EQ(read->events[i].event.key, events[i].event.key) << i;
  }
}

// A recorder over a bare engine that takes `taps` taps, one a frame, into a file as well.
class RecordedTaps : public ::testing::Test {
 protected:
  // `toFile` false: in memory only.
  void Record(ReplayRecorder& recorder, int taps, bool toFile = true) {
    std::string error;
    ASSERT_TRUE(recorder.Start(head_, engine_, toFile ? file_ : std::filesystem::path(), error))
        << error;
    for (int frame = 0; frame < taps; ++frame) {
      recorder.BeforeFrame(frame);
      engine_.input().PushTap({10.f + static_cast<float>(frame), 20.5f});
      engine_.input().BeginFrame();
    }
    recorder.Finish(engine_, taps);
  }
  std::string FileText() const {
    std::ifstream in(file_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  testing_support::TempFolder folder_;
  std::filesystem::path file_ = folder_.Path() / "taps.jsonl";
  ReplayHead head_{"1.2.3", 7, "Game", {720, 1280}, "2026-12-24", false};
  engine::Engine engine_;
};

TEST_F(RecordedTaps, TheSnapshotIsTheFileTheRecorderWrote) {
  ReplayRecorder recorder;
  Record(recorder, 500);
  const auto snapshot = recorder.Snapshot(engine_, 500);
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(*snapshot, FileText());
  std::string error;
  const auto read = ReadReplay(*snapshot, "1.2.3", error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->events.size(), 3u * 500);  // a tap is a move, a press and a release
}

TEST_F(RecordedTaps, PastItsMostBytesTheRecordKeepsNothingAndTheFileGoesOn) {
  constexpr std::size_t kMost = 4096;
  {
    ReplayRecorder recorder(kMost);
    Record(recorder, 20);  // some 3,000 bytes of lines
    EXPECT_TRUE(recorder.Snapshot(engine_, 20));
  }
  ReplayRecorder recorder(kMost);
  Record(recorder, 40);
  EXPECT_FALSE(recorder.Snapshot(engine_, 40));
  std::string error;
  const auto read = ReadReplay(FileText(), "1.2.3", error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->events.size(), 3u * 40);
}

// In memory only, events are measured only once their bound nears the most bytes kept; the
// snapshot must still be kept exactly while the lines fit, on both sides of that point.
TEST_F(RecordedTaps, InMemoryTheMostBytesAreCountedExactly) {
  constexpr int kTaps = 40;
  {
    ReplayRecorder toFile;
    Record(toFile, kTaps);
  }
  const std::string file = FileText();
  const std::size_t head = file.find('\n') + 1;
  const std::size_t end = file.rfind('\n', file.size() - 2) + 1;
  const std::size_t lineBytes = end - head;  // the event lines alone
  const std::size_t longest = ReplayRecorder::kLongestEventLine;
  for (const std::size_t most : {lineBytes - 1, lineBytes, lineBytes + 1, lineBytes / 2,
                                 longest * 3 * kTaps, lineBytes + longest - 1}) {
    ReplayRecorder recorder(most);
    Record(recorder, kTaps, false);
    const auto snapshot = recorder.Snapshot(engine_, kTaps);
    ASSERT_EQ(snapshot.has_value(), lineBytes <= most) << most;
    if (snapshot) {
      EXPECT_EQ(*snapshot, file) << most;
    }
  }
}

// The bound the in-memory record counts on: no event's line is longer, at the extremes of every
// field.
TEST(ReplayLines, NoEventLineIsLongerThanTheBound) {
  const float coordinates[] = {-FLT_MIN,
                               -FLT_MAX,
                               -std::numeric_limits<float>::denorm_min(),
                               -1.f / 3.f,
                               -std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN()};
  std::size_t longest = 0;
  for (const int frame : {0, INT_MAX, INT_MIN}) {
    for (int kind = 0; kind <= static_cast<int>(Kind::KeyUp); ++kind) {
      for (int key = 0; key < static_cast<int>(engine::Key::Count); ++key) {
        for (const float coordinate : coordinates) {
          ReplayEvent event{frame, {}};
          event.event.kind = static_cast<Kind>(kind);
          event.event.key = static_cast<engine::Key>(key);
          event.event.position = {coordinate, coordinate};
          std::ostringstream line;
          WriteReplayEvent(line, event);
          longest = std::max(longest, line.str().size());
        }
      }
    }
  }
  EXPECT_LE(longest, ReplayRecorder::kLongestEventLine);
}

}  // namespace
