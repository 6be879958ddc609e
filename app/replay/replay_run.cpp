#include "app/replay/replay_run.h"

#include <sstream>

#include "app/replay/end_state.h"
#include "engine/core/engine.h"
#include "engine/core/read_file.h"

namespace {

void WriteLine(std::ostream& out, const ReplayEvent& event) {
  WriteReplayEvent(out, event);
}
void WriteLine(std::ostream& out, const ReplayDay& day) {
  WriteReplayDay(out, day);
}

}  // namespace

template <class Entry>
void ReplayRecorder::Keep(const Entry& entry) {
  line_.str(std::string());
  WriteLine(line_, entry);
  const std::string line = line_.str();
  if (out_.is_open()) out_ << line;
  if (outgrown_) return;
  keptLineBytes_ += line.size();
  if (keptLineBytes_ > mostKeptBytes_) {
    outgrown_ = true;
    kept_ = ReplayLog();
    return;
  }
  kept_.Add(entry);
}

bool ReplayRecorder::Start(const ReplayHead& head, engine::Engine& engine,
                           const std::filesystem::path& file, std::string& error) {
  if (!file.empty()) {
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) {
      error = "cannot write the replay '" + file.string() + "'";
      return false;
    }
  }
  head_ = head;
  if (out_.is_open()) WriteReplayHead(out_, head);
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
  while (next_ < replay_.events.size() && replay_.events[next_].frame == frame) {
    engine.input().Push(replay_.events[next_++].event);
  }
}

std::optional<std::string> ReplayPlayer::TakeDayOfPress() {
  const std::vector<ReplayDay>& days = replay_.days;
  while (nextDay_ < days.size() && days[nextDay_].frame < frame_)
    ++nextDay_;  // a press the replay did not repeat
  if (nextDay_ < days.size() && days[nextDay_].frame == frame_) return days[nextDay_++].day;
  return std::nullopt;
}

std::optional<Replay> LoadReplay(const std::filesystem::path& file, const std::string& version,
                                 std::string& error) {
  const engine::FileBytes read = engine::ReadRegularFile(file, std::size_t{64} << 20);
  if (!read) {
    error = read.error;
    return std::nullopt;
  }
  auto replay = ReadReplay(read.bytes, version, error);
  if (!replay) error = "the replay '" + file.string() + "' is refused: " + error;
  return replay;
}
