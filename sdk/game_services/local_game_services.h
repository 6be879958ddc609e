#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "sdk/game_services/daily_best_table.h"
#include "sdk/game_services/game_history_table.h"
#include "sdk/game_services/game_services_backend.h"
#include "sdk/game_services/game_services_database.h"
#include "sdk/game_services/leaderboard_screen.h"

namespace engine {
class Settings;
}

namespace sdk {

// How the local backend answers: settings "gameServices.refuseSignIn" (every sign-in is
// refused; default false), "gameServices.offline" (sign-ins are refused, saved-game requests
// answer Timeout and score reports are not taken; default false) and
// "gameServices.latencySeconds" (real seconds from a request to its answer; default 0, the next
// frame).
struct LocalGameServicesSettings {
  bool refuseSignIn = false;
  bool offline = false;
  double latencySeconds = 0.0;

  static LocalGameServicesSettings From(const engine::Settings& settings);
};

// The player the local backend signs in. An empty id stands for the database's own player
// (GameServicesDatabase::LocalPlayerId), found when the file is first used.
struct LocalPlayer {
  std::string id;
  std::string name;

  // The player of this device's database, named "Local player".
  static LocalPlayer OfThisDatabase();
};

// The game services of a desktop or headless run: a sign-in signs the local player in unless
// the settings refuse it or are offline; saved games and leaderboards live in an SQLite file
// (see GameServicesDatabase); the leaderboard screen is drawn in the game (LeaderboardScreen)
// with the board last reported to in this run, else the first board in the file. Answers come
// after the settings' latency, at least one frame after the request. Each successful open gives
// a new handle; a read or commit names one (SavedGameMetadata::handle), and one never opened
// or already committed answers BadInput, as a commit closes its handle. When the file cannot
// be used the failure is logged once per request: saved-game requests answer InternalError
// and reports false. A file that is damaged or not a database is moved aside
// ("<file>.damaged-<n>", with its write-ahead log) with a logged error, and a fresh one is
// started in its place.
class LocalGameServices : public GameServicesBackend {
 public:
  // Shown on the leaderboard screen.
  static constexpr int kTopScoresShown = 10;

  LocalGameServices(engine::Engine& engine, const std::filesystem::path& databaseFile,
                    LocalPlayer player, LocalGameServicesSettings settings = {});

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
  // Besides the answers: while the leaderboard screen is open, the back key closes it and is
  // taken, so that nothing beneath sees it.
  void OnStage(engine::FrameStage stage) override;

  // The open leaderboard screen, none while closed.
  LeaderboardScreen* leaderboardScreen() const { return screen_.Get(); }

  // The device player's finished games (GameHistoryTable), whether signed in or not. When the
  // file cannot be used the failure is logged: the writes answer false, the read nothing.
  bool AddPlayedGame(const PlayedGame& game);
  bool ReplaceNewestPlayedGame(const PlayedGame& game);
  std::vector<PlayedGame> PlayedGames();
  // The device player's best of each day's challenge (DailyBestTable). A submit answers the
  // day's best after it; none, as the read does, when the file cannot be used (logged).
  std::optional<std::int64_t> SubmitDailyScore(const std::string& day, std::int64_t score);
  std::optional<std::int64_t> DailyBest(const std::string& day);
  // Fills an area under the board each time the leaderboard screen opens (the history list);
  // none: the board alone.
  std::function<void(engine::RectTransform& area)> fillHistoryArea;

 private:
  void Answer(std::function<void()> call);
  // Whether a sign-in succeeds; a successful one signs the local player in.
  bool SignIn();
  // Why a saved-game request cannot go on, or Success.
  SavedGameStatus Check(const std::string& filename) const;
  GameServicesDatabase* Database(const char* request);
  GameHistoryTable* History(const char* request);
  DailyBestTable* DailyBests(const char* request);

  engine::Engine& engine_;
  std::filesystem::path databaseFile_;
  std::unique_ptr<GameServicesDatabase> database_;
  LocalPlayer player_;
  LocalGameServicesSettings settings_;
  bool authenticated_ = false;
  std::set<std::uint64_t> openHandles_;
  std::uint64_t lastHandle_ = 0;
  std::string lastLeaderboard_;
  engine::Ref<LeaderboardScreen> screen_;
  std::unique_ptr<GameHistoryTable> history_;
  std::unique_ptr<DailyBestTable> dailyBests_;
};

// Adds the local backend (and the UI system it draws with) to `engine`, keeping its file as
// "game_services.sqlite3" in `dataFolder`.
LocalGameServices& InstallLocalGameServices(engine::Engine& engine,
                                            const std::filesystem::path& dataFolder,
                                            LocalPlayer player,
                                            LocalGameServicesSettings settings = {});

}  // namespace sdk
