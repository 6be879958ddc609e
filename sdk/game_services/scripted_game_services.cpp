/*
 * Plays a game service from public fields that a test sets. A call first notes itself in
 * `requests`; those with an answer then give AnswerLater a closure that reads the fields, changes
 * the in-memory state and calls the handler, if there is one. Since the closure does that work, a
 * status or saved game changed between call and answer still counts.
 */
#include "sdk/game_services/scripted_game_services.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace sdk {

// A refusal leaves `signedIn` as it was, so a player already signed in stays so.
void ScriptedGameServices::AuthenticateAutomatically(std::function<void(SignInStatus)> onStatus) {
  requests.push_back("AuthenticateAutomatically");
  AnswerLater([this, onStatus = std::move(onStatus)] {
    if (acceptSignIn) signedIn = true;
    if (onStatus) onStatus(acceptSignIn ? SignInStatus::Success : SignInStatus::Refused);
  });
}

void ScriptedGameServices::Authenticate(std::function<void(bool)> onAnswer) {
  requests.push_back("Authenticate");
  AnswerLater([this, onAnswer = std::move(onAnswer)] {
    if (acceptSignIn) signedIn = true;
    if (onAnswer) onAnswer(acceptSignIn);
  });
}

void ScriptedGameServices::Activate() {
  requests.push_back("Activate");
  GameServicesBackend::Activate();
}

void ScriptedGameServices::Open(const std::string& filename, DataSource, ConflictStrategy,
                                OpenHandler onAnswer) {
  requests.push_back("Open " + filename);
  AnswerLater([this, filename, onAnswer = std::move(onAnswer)] {
    SavedGameMetadata game{filename, ""};
    // An unknown file still answers openStatus, with an empty description. Looking it up with find
    // adds no entry; the entry is made by Commit.
    if (auto found = savedGames.find(filename); found != savedGames.end()) {
      game.description = found->second.description;
    }
    if (onAnswer) onAnswer(openStatus, game);
  });
}

void ScriptedGameServices::Read(const SavedGameMetadata& game, ReadHandler onAnswer) {
  requests.push_back("Read " + game.filename);
  AnswerLater([this, filename = game.filename, onAnswer = std::move(onAnswer)] {
    SavedGameBytes data;
    // A file with no entry reads as empty data under readStatus, Success included.
    if (auto found = savedGames.find(filename);
        found != savedGames.end() && readStatus == SavedGameStatus::Success) {
      data = found->second.data;
    }
    if (onAnswer) onAnswer(readStatus, data);
  });
}

void ScriptedGameServices::Commit(const SavedGameMetadata& game,
                                  const SavedGameMetadataUpdate& update, SavedGameBytes data,
                                  CommitHandler onAnswer) {
  requests.push_back("Commit " + game.filename);
  AnswerLater([this, game, update, data = std::move(data), onAnswer = std::move(onAnswer)] {
    SavedGameMetadata written = game;
    if (commitStatus == SavedGameStatus::Success) {
      // The first commit creates the entry. An update without a description keeps the stored one,
      // and `written` carries the description now stored, not the one in the caller's handle.
      Stored& stored = savedGames[game.filename];
      if (update.description()) stored.description = *update.description();
      stored.data = data;
      written.description = stored.description;
    }
    if (onAnswer) onAnswer(commitStatus, written);
  });
}

void ScriptedGameServices::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                       std::function<void(bool)> onAnswer) {
  requests.push_back("ReportScore " + leaderboardId + " " + std::to_string(score));
  AnswerLater([this, score, leaderboardId, onAnswer = std::move(onAnswer)] {
    if (acceptScores) {
      // The first score is taken as it is: -5 on a new board stays -5, where a default 0 would win
      // the max. After 80, a report of 50 leaves 80 and still answers true.
      auto [entry, added] = bestScores.try_emplace(leaderboardId, score);
      if (!added) entry->second = std::max(entry->second, score);
    }
    if (onAnswer) onAnswer(acceptScores);
  });
}

void ScriptedGameServices::ShowLeaderboard() {
  requests.push_back("ShowLeaderboard");
}

ScriptedGameServices& InstallScriptedGameServices(engine::Engine& engine) {
  return engine.AddSystem(std::make_unique<ScriptedGameServices>(), engine::FrameStage::AfterInput);
}

}  // namespace sdk
