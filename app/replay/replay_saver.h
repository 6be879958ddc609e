#pragma once

#include <filesystem>
#include <vector>

#include "app/replay/replay_run.h"
#include "game/score/game_recording.h"

// Saves the recorded game for the end popup's "Save replay": at the end of the frame it was
// asked in, the recorder's snapshot (the game from its first frame to the end of this one) is
// written atomically to "<data folder>/replays/replay-<UTC date and time>.jsonl" ("-2", "-3", ...
// added when that name is taken), so `--replay` of the file plays the same game to the same end.
class ReplaySaver final : public GameRecording {
 public:
  ReplaySaver(engine::Engine& engine, const ReplayRecorder& recorder,
              std::filesystem::path dataFolder)
      : engine_(engine), recorder_(recorder), folder_(std::move(dataFolder) / "replays") {}

  void SaveAtEndOfFrame(SaveAnswer answer) override;
  void OnStage(engine::FrameStage stage) override;

 private:
  // The file written, or empty with `error`.
  std::filesystem::path Save(std::string& error) const;

  engine::Engine& engine_;
  const ReplayRecorder& recorder_;
  std::filesystem::path folder_;
  std::vector<SaveAnswer> waiting_;
};

// Adds a saver of `recorder`'s game to `engine`, at the end of its frames.
ReplaySaver& InstallReplaySaver(engine::Engine& engine, const ReplayRecorder& recorder,
                                const std::filesystem::path& dataFolder);
