/*
 * Records a running game and plays a recording back. The recorder gets input events through the
 * engine's watcher and presses through NoteDay, stamps both with the frame last given to
 * BeforeFrame, and passes them to the file and to the log in memory. Snapshot and Finish close the
 * lines with the engine's end state. The player walks the events and the presses with two separate
 * cursors that only move forward, so frames must come in order.
 */
#include "app/replay/replay_run.h"

#include <ostream>
#include <sstream>
#include <streambuf>

#include "app/replay/end_state.h"
#include "engine/core/engine.h"
#include "engine/core/read_file.h"

namespace {

// Counts the bytes written to it and keeps none.
class ByteCount final : public std::streambuf {
 public:
  std::size_t bytes = 0;

 protected:
  // Answering anything but eof tells the stream that the write worked; eof would put it in a
  // failed state and end the count early.
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) ++bytes;
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char*, std::streamsize count) override {
    bytes += static_cast<std::size_t>(count);
    return count;
  }
};

// The caller's stream is emptied and used again, so one stream serves every line.
std::string LineOf(std::ostringstream& line, const ReplayEvent& event) {
  line.str(std::string());
  WriteReplayEvent(line, event);
  return line.str();
}
std::string LineOf(std::ostringstream& line, const ReplayDay& day) {
  line.str(std::string());
  WriteReplayDay(line, day);
  return line.str();
}

}  // namespace

void ReplayRecorder::Keep(const ReplayEvent& event) {
  if (!out_.is_open() && !measuring_ && !outgrown_) {
    // The cheap path: while every unmeasured event could have the longest line and still fit, no
    // line is built. At the default 32 MiB and without presses, that covers the first 209715
    // events.
    if (keptLineBytes_ + (unmeasured_ + 1) * kLongestEventLine <= mostKeptBytes_) {
      kept_.Add(event);
      ++unmeasured_;
      return;
    }
    // Near the most bytes kept: from here on every line counts.
    MeasureKept();
  }
  KeepLine(event, LineOf(line_, event));
}

void ReplayRecorder::Keep(const ReplayDay& day) {
  const std::string line = LineOf(line_, day);
  // The bound may be far above the real size, so the events are measured before this line could
  // count as too much.
  if (unmeasured_ > 0 && !outgrown_ &&
      keptLineBytes_ + unmeasured_ * kLongestEventLine + line.size() > mostKeptBytes_) {
    MeasureKept();
  }
  KeepLine(day, line);
}

template <class Entry>
void ReplayRecorder::KeepLine(const Entry& entry, const std::string& line) {
  // The file gets its line even after the memory copy was given up.
  if (out_.is_open()) out_ << line;
  if (outgrown_) return;
  // With events not measured yet, Keep saw to it that their bound leaves room for this line.
  keptLineBytes_ += line.size();
  // Final for this recorder: the log is emptied to free its memory, and since a replay must start
  // at the first frame, keeping later entries would be of no use.
  if (keptLineBytes_ > mostKeptBytes_) {
    outgrown_ = true;
    kept_ = ReplayLog();
    return;
  }
  kept_.Add(entry);
}

// Decodes the whole log, which takes time in proportion to its length. It runs at most once, as
// afterwards each line is counted when it is kept.
void ReplayRecorder::MeasureKept() {
  ByteCount count;
  std::ostream counted(&count);
  kept_.Write(counted);
  keptLineBytes_ = count.bytes;
  unmeasured_ = 0;
  measuring_ = true;
}

bool ReplayRecorder::Start(const ReplayHead& head, engine::Engine& engine,
                           const std::filesystem::path& file, std::string& error) {
  if (!file.empty()) {
    // Binary, so a line break stays one byte on every platform.
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) {
      error = "cannot write the replay '" + file.string() + "'";
      return false;
    }
  }
  head_ = head;
  if (out_.is_open()) WriteReplayHead(out_, head);
  // The watcher holds `this`: the recorder must stay alive and in place until Finish removes it.
  engine.input().watcher = [this](const engine::InputEvent& event) {
    Keep(ReplayEvent{frame_, event});
  };
  return true;
}

void ReplayRecorder::NoteDay(const std::string& day) {
  Keep(ReplayDay{frame_, day});
}

void ReplayRecorder::Finish(engine::Engine& engine, int frames) {
  engine.input().watcher = nullptr;
  if (!out_.is_open()) return;
  const EndState end = EndState::Of(engine);
  WriteReplayEnd(out_, {frames, end.score, end.digest});
}

// Leaves the recording untouched, so it can be taken again later in the same game.
std::optional<std::string> ReplayRecorder::Snapshot(engine::Engine& engine, int frames) const {
  if (outgrown_) return std::nullopt;
  const EndState end = EndState::Of(engine);
  std::ostringstream lines;
  WriteReplayHead(lines, head_);
  kept_.Write(lines);
  WriteReplayEnd(lines, {frames, end.score, end.digest});
  return lines.str();
}

void ReplayPlayer::BeforeFrame(int frame, engine::Engine& engine) {
  frame_ = frame;
  // Only an equal frame number matches. If a frame with events were skipped, its first event would
  // stay at the cursor and hold back all later ones.
  while (next_ < replay_.events.size() && replay_.events[next_].frame == frame) {
    engine.input().Push(replay_.events[next_++].event);
  }
}

std::optional<std::string> ReplayPlayer::TakeDayOfPress() {
  const std::vector<ReplayDay>& days = replay_.days;
  while (nextDay_ < days.size() && days[nextDay_].frame < frame_)
    ++nextDay_;  // a press the replay did not repeat
  // Each call uses up one press, so two presses in one frame get their days in the order recorded.
  // A press of a later frame stays for its own frame.
  if (nextDay_ < days.size() && days[nextDay_].frame == frame_) return days[nextDay_++].day;
  return std::nullopt;
}

std::optional<Replay> LoadReplay(const std::filesystem::path& file, const std::string& version,
                                 std::string& error) {
  // Reads at most 64 MiB.
  const engine::FileBytes read = engine::ReadRegularFile(file, std::size_t{64} << 20);
  if (!read) {
    error = read.error;
    return std::nullopt;
  }
  auto replay = ReadReplay(read.bytes, version, error);
  if (!replay) error = "the replay '" + file.string() + "' is refused: " + error;
  return replay;
}
