#include "app/replay/replay_run.h"

#include <sstream>

#include "app/replay/end_state.h"
#include "engine/core/engine.h"
#include "engine/core/read_file.h"

bool ReplayRecorder::Start(const ReplayHead& head, engine::Engine& engine,
                           const std::filesystem::path& file, std::string& error) {
  if (!file.empty()) {
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) {
      error = "cannot write the replay '" + file.string() + "'";
      return false;
    }
  }
  std::ostringstream headLine;
  WriteReplayHead(headLine, head);
  Keep(headLine.str());
  engine.input().watcher = [this](const engine::InputEvent& event) {
    std::ostringstream line;
    WriteReplayEvent(line, {frame_, event});
    Keep(line.str());
  };
  return true;
}

void ReplayRecorder::Keep(const std::string& lines) {
  if (out_.is_open()) out_ << lines;
  if (outgrown_) return;
  if (kept_.size() + lines.size() > kMostKeptBytes) {
    outgrown_ = true;
    kept_ = std::string();
    return;
  }
  kept_ += lines;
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
  std::ostringstream line;
  WriteReplayEnd(line, {frames, end.score, end.digest});
  return kept_ + line.str();
}

void ReplayPlayer::BeforeFrame(int frame, engine::Engine& engine) {
  while (next_ < replay_.events.size() && replay_.events[next_].frame == frame) {
    engine.input().Push(replay_.events[next_++].event);
  }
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
