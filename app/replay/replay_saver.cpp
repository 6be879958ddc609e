/*
 * Writes the recorder's snapshot to a new file when a frame ends. Requests only queue up in
 * waiting_; at the EndOfFrame stage OnStage saves once and gives every waiting request the same
 * result. Save reports failure by an empty path together with an error text.
 */
#include "app/replay/replay_saver.h"

#include <chrono>
#include <ctime>
#include <memory>
#include <system_error>

#include "engine/storage/atomic_file.h"

namespace {

// "20261224-073012": now in UTC.
std::string StampNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  return stamp;
}

}  // namespace

void ReplaySaver::SaveAtEndOfFrame(SaveAnswer answer) {
  // An empty callback is replaced by one that does nothing, so OnStage can call them all
  // unchecked.
  waiting_.push_back(answer ? std::move(answer) : [](bool, const std::string&) {});
}

void ReplaySaver::OnStage(engine::FrameStage stage) {
  if (stage != engine::FrameStage::EndOfFrame || waiting_.empty()) return;
  std::string error;
  const std::filesystem::path written = Save(error);
  // Answers may ask again; those wait for the next frame's end.
  std::vector<SaveAnswer> answers;
  // Swapped out before the loop, because a request made from within an answer grows waiting_ and
  // could invalidate the iteration.
  answers.swap(waiting_);
  for (const SaveAnswer& answer : answers)
    answer(!written.empty(), written.empty() ? error : written.string());
}

std::filesystem::path ReplaySaver::Save(std::string& error) const {
  // The frame being played ends now, so the replay plays it to its end too.
  const auto replay = recorder_.Snapshot(engine_, recorder_.frame() + 1);
  if (!replay) {
    error = "the game is too long to save as a replay";
    return {};
  }
  std::error_code failure;
  // With an error code it does not throw, and a folder that already exists is no failure.
  std::filesystem::create_directories(folder_, failure);
  if (failure) {
    error = "cannot make the folder " + folder_.string() + ": " + failure.message();
    return {};
  }
  const std::string stem = "replay-" + StampNow();
  std::filesystem::path file = folder_ / (stem + ".jsonl");
  // Stamps are only exact to the second, so a second save within it gets "-2".
  for (int n = 2; std::filesystem::exists(file); ++n)
    file = folder_ / (stem + "-" + std::to_string(n) + ".jsonl");
  if (!engine::WriteFileAtomically(file, *replay)) {
    error = "cannot write " + file.string();
    return {};
  }
  return file;
}

ReplaySaver& InstallReplaySaver(engine::Engine& engine, const ReplayRecorder& recorder,
                                const std::filesystem::path& dataFolder) {
  // The engine takes ownership, while the saver keeps only a reference to the recorder, which must
  // outlive it.
  return engine.AddSystem(std::make_unique<ReplaySaver>(engine, recorder, dataFolder),
                          engine::FrameStage::EndOfFrame);
}
