#pragma once

#include <map>
#include <string>
#include <vector>

#include "sdk/game_services/game_services_backend.h"

namespace sdk {

// The game-services backend of tests: answers as scripted after `latencyFrames`, keeps saved
// games in memory and records every request, in order, in `requests`:
//   "AuthenticateAutomatically", "Activate", "Authenticate", "Open <file>", "Read <file>",
//   "Commit <file>", "ReportScore <board> <score>", "ShowLeaderboard".
// A test may append its own entries (from a callback) to see where they fall.
class ScriptedGameServices : public GameServicesBackend {
 public:
  // Whether sign-ins (automatic or requested) succeed; the player is signed in when they do.
  bool acceptSignIn = true;
  bool signedIn = false;
  // The status each kind of saved-game request answers; data moves only on Success.
  SavedGameStatus openStatus = SavedGameStatus::Success;
  SavedGameStatus readStatus = SavedGameStatus::Success;
  SavedGameStatus commitStatus = SavedGameStatus::Success;
  // Whether score reports are taken.
  bool acceptScores = true;

  struct Stored {
    std::string description;
    SavedGameBytes data;
  };
  std::map<std::string, Stored> savedGames;        // by file name
  std::map<std::string, std::int64_t> bestScores;  // by board
  std::vector<std::string> requests;

  void AuthenticateAutomatically(std::function<void(SignInStatus)> onStatus) override;
  void Authenticate(std::function<void(bool)> onAnswer) override;
  bool IsAuthenticated() const override { return signedIn; }
  void Activate() override;

  void Open(const std::string& filename, DataSource source, ConflictStrategy strategy,
            OpenHandler onAnswer) override;
  void Read(const SavedGameMetadata& game, ReadHandler onAnswer) override;
  void Commit(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
              SavedGameBytes data, CommitHandler onAnswer) override;

  void ReportScore(std::int64_t score, const std::string& leaderboardId,
                   std::function<void(bool)> onAnswer) override;
  void ShowLeaderboard() override;
};

ScriptedGameServices& InstallScriptedGameServices(engine::Engine& engine);

}  // namespace sdk
