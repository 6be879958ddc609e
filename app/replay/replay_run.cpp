#include "app/replay/replay_run.h"

#include "app/replay/end_state.h"
#include "engine/core/engine.h"
#include "engine/core/read_file.h"

bool ReplayRecorder::Start(const std::filesystem::path& file, const ReplayHead& head,
                           engine::Engine& engine, std::string& error) {
  out_.open(file, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = "cannot write the replay '" + file.string() + "'";
    return false;
  }
  WriteReplayHead(out_, head);
  engine.input().watcher = [this](const engine::InputEvent& event) {
    WriteReplayEvent(out_, {frame_, event});
  };
  return true;
}

void ReplayRecorder::Finish(engine::Engine& engine, int frames) {
  engine.input().watcher = nullptr;
  const EndState end = EndState::Of(engine);
  WriteReplayEnd(out_, {frames, end.score, end.digest});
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
