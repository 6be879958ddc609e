#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "sdk/game_services/game_services_backend.h"
#include "sdk/game_services/game_history_table.h"
#include "sdk/game_services/game_services_database.h"
#include "sdk/game_services/leaderboard_screen.h"

namespace sdk {

// The player the local backend signs in. An empty id stands for the database's own player
// (GameServicesDatabase::LocalPlayerId), found when the file is first used.
struct LocalPlayer {
  std::string id;
  std::string name;

  // The player of this device's database, named "Local player".
  static LocalPlayer OfThisDatabase();
};

// The game services of a desktop or headless run: every sign-in signs the local player in;
// saved games and leaderboards live in an SQLite file (see GameServicesDatabase); the
// leaderboard screen is drawn in the game (LeaderboardScreen) with the board last reported to
// in this run, else the first board in the file. Answers come one frame after the request
// (latencyFrames). When the file cannot be used the failure is logged once per request:
// saved-game requests answer InternalError and reports false. A file that is damaged or not a
// database is moved aside ("<file>.damaged-<n>", with its write-ahead log) with a logged error,
// and a fresh one is started in its place.
class LocalGameServices : public GameServicesBackend {
 public:
  // Shown on the leaderboard screen.
  static constexpr int kTopScoresShown = 10;

  LocalGameServices(engine::Engine& engine, const std::filesystem::path& databaseFile,
                    LocalPlayer player);

  void AuthenticateAutomatically(std::function<void(SignInStatus)> onStatus) override;
  void Authenticate(std::function<void(bool)> onAnswer) override;
  bool IsAuthenticated() const override { return authenticated_; }

  void Open(const std::string& filename, DataSource source, ConflictStrategy strategy,
            OpenHandler onAnswer) override;
  void Read(const SavedGameMetadata& game, ReadHandler onAnswer) override;
  void Commit(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
              SavedGameBytes data, CommitHandler onAnswer) override;

  void ReportScore(std::int64_t score, const std::string& leaderboardId,
                   std::function<void(bool)> onAnswer) override;
  void ShowLeaderboard() override;

  // The open leaderboard screen, none while closed.
  LeaderboardScreen* leaderboardScreen() const { return screen_.Get(); }

  // The device player's finished games (GameHistoryTable), whether signed in or not. When the
  // file cannot be used the failure is logged: the writes answer false, the read nothing.
  bool AddPlayedGame(const PlayedGame& game);
  bool ReplaceNewestPlayedGame(const PlayedGame& game);
  std::vector<PlayedGame> PlayedGames();
  // Fills an area under the board each time the leaderboard screen opens (the history list);
  // none: the board alone.
  std::function<void(engine::RectTransform& area)> fillHistoryArea;

 private:
  void SignIn();
  // Why a saved-game request cannot go on, or Success.
  SavedGameStatus Check(const std::string& filename) const;
  GameServicesDatabase* Database(const char* request);
  GameHistoryTable* History(const char* request);

  engine::Engine& engine_;
  std::filesystem::path databaseFile_;
  std::unique_ptr<GameServicesDatabase> database_;
  LocalPlayer player_;
  bool authenticated_ = false;
  std::string lastLeaderboard_;
  engine::Ref<LeaderboardScreen> screen_;
  std::unique_ptr<GameHistoryTable> history_;
};

// Adds the local backend (and the UI system it draws with) to `engine`, keeping its file as
// "game_services.sqlite3" in `dataFolder`.
LocalGameServices& InstallLocalGameServices(engine::Engine& engine,
                                            const std::filesystem::path& dataFolder,
                                            LocalPlayer player);

}  // namespace sdk
