/*
 * Serves sign-in, saved games, scores and the leaderboard screen from one local SQLite file. Most
 * requests wrap their work in a closure and hand it to Answer, so checks and file access happen
 * when the answer is due, not when the call is made; ShowLeaderboard works at once. File access
 * goes through Database, which opens the file on first use and fills in the player's id, so it
 * must come before any use of player_.id. SQLite errors are caught within each request and turned
 * into a status, false or an emptier screen.
 */
#include "sdk/game_services/local_game_services.h"

#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "engine/app/settings.h"
#include "engine/core/log.h"
#include "engine/ui/ui_system.h"

namespace sdk {

namespace {

// Renames `file` (and its write-ahead log) to the first free "<file>.damaged-<n>"; none when
// it cannot be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file) {
  // If ".damaged-1" is taken, ".damaged-2" is tried, up to 999; after that the file stays where it
  // is.
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path aside = file;
    aside += ".damaged-" + std::to_string(n);
    std::error_code error;
    // A name that cannot be checked counts as taken.
    if (std::filesystem::exists(aside, error) || error) continue;
    // The main file moves first, so when that fails its log files are still beside it.
    std::filesystem::rename(file, aside, error);
    if (error) return std::nullopt;
    for (const char* part : {"-wal", "-journal"}) {
      // SQLite finds these logs by the database's name plus a suffix, so they must take the new
      // name too; left behind, they could be picked up by the fresh database. Either may be
      // absent, so errors are ignored.
      std::filesystem::path from = file, to = aside;
      from += part;
      to += part;
      std::filesystem::rename(from, to, error);
    }
    std::filesystem::path shared = file;
    shared += "-shm";
    // The shared-memory file is only an index of the write-ahead log, which SQLite can rebuild, so
    // it is removed rather than moved.
    std::filesystem::remove(shared, error);
    return aside;
  }
  return std::nullopt;
}

}  // namespace

LocalPlayer LocalPlayer::OfThisDatabase() {
  return {"", "Local player"};
}

LocalGameServicesSettings LocalGameServicesSettings::From(const engine::Settings& settings) {
  LocalGameServicesSettings result;
  // Each fallback is the value the struct starts with, so the defaults are kept in one place.
  result.refuseSignIn = settings.GetBool("gameServices.refuseSignIn", result.refuseSignIn);
  result.offline = settings.GetBool("gameServices.offline", result.offline);
  result.latencySeconds = settings.GetDouble("gameServices.latencySeconds", result.latencySeconds);
  return result;
}

// Only stores its arguments; the file is not opened until a request needs it.
LocalGameServices::LocalGameServices(engine::Engine& engine,
                                     const std::filesystem::path& databaseFile, LocalPlayer player,
                                     LocalGameServicesSettings settings)
    : engine_(engine),
      databaseFile_(databaseFile),
      player_(std::move(player)),
      settings_(settings) {}

void LocalGameServices::Answer(std::function<void()> call) {
  if (settings_.latencySeconds > 0) {
    AnswerAfterSeconds(settings_.latencySeconds, std::move(call));
  } else {
    AnswerLater(std::move(call));
  }
}

// Gives the open database, or null after logging the failure under the name in `request`. The
// inner try deals with damage found on opening; whatever it rethrows, and a failure of the second
// opening, ends in the outer catch.
GameServicesDatabase* LocalGameServices::Database(const char* request) {
  try {
    if (!database_) {
      try {
        database_ = std::make_unique<GameServicesDatabase>(databaseFile_);
      } catch (const SqliteError& error) {
        // Other errors do not show that the contents are bad, so the file is left in place and a
        // later request tries it again.
        if (!error.IsDamage()) throw;
        const auto aside = MoveAside(databaseFile_);
        // Without a successful move the original error goes on, and no fresh database is started
        // over the old file.
        if (!aside) throw;
        engine::LogError("Game services: '" + databaseFile_.string() + "' is damaged (" +
                         error.what() + "); moved to '" + aside->string() +
                         "', starting a fresh one");
        database_ = std::make_unique<GameServicesDatabase>(databaseFile_);
      }
    }
    // This stands outside the opening branch so that an id lookup that failed once is repeated on
    // the next request, even though the database is already open.
    if (player_.id.empty()) player_.id = database_->LocalPlayerId();
    return database_.get();
  } catch (const SqliteError& error) {
    engine::LogError(std::string("Game services: ") + request + " failed: " + error.what());
    return nullptr;
  }
}

bool LocalGameServices::SignIn() {
  // A refusal leaves authenticated_ as it was, so it does not sign out a player who signed in
  // earlier.
  if (settings_.refuseSignIn || settings_.offline) return false;
  // Set before the file is touched, so an unusable database does not stop the sign-in.
  authenticated_ = true;
  if (GameServicesDatabase* database = Database("sign-in")) {
    try {
      database->RememberPlayer(player_.id, player_.name);
    } catch (const SqliteError& error) {
      // The player is signed in all the same; only their name is missing from the boards.
      engine::LogError(std::string("Game services: keeping the player's name failed: ") +
                       error.what());
    }
  }
  return true;
}

void LocalGameServices::AuthenticateAutomatically(std::function<void(SignInStatus)> onStatus) {
  // Signing in inside the delayed call means IsAuthenticated does not change until the answer is
  // due.
  Answer([this, onStatus = std::move(onStatus)] {
    const bool signedIn = SignIn();
    if (onStatus) onStatus(signedIn ? SignInStatus::Success : SignInStatus::Refused);
  });
}

void LocalGameServices::Authenticate(std::function<void(bool)> onAnswer) {
  Answer([this, onAnswer = std::move(onAnswer)] {
    const bool signedIn = SignIn();
    if (onAnswer) onAnswer(signedIn);
  });
}

// The first reason that applies wins: an offline request with an empty filename and no sign-in
// answers Timeout.
SavedGameStatus LocalGameServices::Check(const std::string& filename) const {
  if (settings_.offline) return SavedGameStatus::Timeout;
  if (!authenticated_) return SavedGameStatus::AuthenticationError;
  if (filename.empty()) return SavedGameStatus::BadInput;
  return SavedGameStatus::Success;
}

// The data source and conflict strategy play no part here. A name with nothing stored still opens
// successfully, with an empty description.
void LocalGameServices::Open(const std::string& filename, DataSource, ConflictStrategy,
                             OpenHandler onAnswer) {
  Answer([this, filename, onAnswer = std::move(onAnswer)] {
    SavedGameMetadata game{filename, ""};
    SavedGameStatus status = Check(filename);
    if (status == SavedGameStatus::Success) {
      try {
        GameServicesDatabase* database = Database("open");
        if (!database) {
          status = SavedGameStatus::InternalError;
        } else if (auto stored = database->FindSavedGame(player_.id, filename)) {
          game.description = stored->description;
        }
      } catch (const SqliteError& error) {
        engine::LogError(std::string("Game services: open failed: ") + error.what());
        status = SavedGameStatus::InternalError;
      }
    }
    if (status == SavedGameStatus::Success) {
      // Counting up before use makes the first handle 1, so 0 is not handed out. Opening the same
      // name twice gives two separate handles.
      game.handle = ++lastHandle_;
      openHandles_.insert(game.handle);
    }
    if (onAnswer) onAnswer(status, game);
  });
}

void LocalGameServices::Read(const SavedGameMetadata& game, ReadHandler onAnswer) {
  // The handle is judged when the request is made: a commit asked for later does not undo it.
  const bool open = openHandles_.contains(game.handle);
  Answer([this, game, open, onAnswer = std::move(onAnswer)] {
    SavedGameBytes data;
    SavedGameStatus status = Check(game.filename);
    // A reason from Check takes precedence over a handle that is not open. Reading leaves the
    // handle open, so it can be read again until a commit.
    if (status == SavedGameStatus::Success && !open) status = SavedGameStatus::BadInput;
    if (status == SavedGameStatus::Success) {
      try {
        GameServicesDatabase* database = Database("read");
        if (!database) {
          status = SavedGameStatus::InternalError;
        } else if (auto stored = database->FindSavedGame(player_.id, game.filename)) {
          data = std::move(stored->data);
        }
      } catch (const SqliteError& error) {
        engine::LogError(std::string("Game services: read failed: ") + error.what());
        status = SavedGameStatus::InternalError;
      }
    }
    if (onAnswer) onAnswer(status, data);
  });
}

void LocalGameServices::Commit(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                               SavedGameBytes data, CommitHandler onAnswer) {
  // The handle is used up at the request, not at the answer. Of two commits made in a row with
  // handle 5, the first erases it and the second finds nothing and answers BadInput. A commit that
  // then fails has spent its handle too, so trying again takes a new Open.
  const bool open = openHandles_.erase(game.handle) > 0;
  Answer([this, game, update, open, data = std::move(data), onAnswer = std::move(onAnswer)] {
    // Starts as the caller's metadata, which is what a failed commit answers with.
    SavedGameMetadata written = game;
    SavedGameStatus status = Check(game.filename);
    if (status == SavedGameStatus::Success && !open) status = SavedGameStatus::BadInput;
    if (status == SavedGameStatus::Success) {
      try {
        if (GameServicesDatabase* database = Database("commit")) {
          written.description =
              database->WriteSavedGame(player_.id, game.filename, update, data).description;
        } else {
          status = SavedGameStatus::InternalError;
        }
      } catch (const SqliteError& error) {
        engine::LogError(std::string("Game services: commit failed: ") + error.what());
        status = SavedGameStatus::InternalError;
      }
    }
    if (onAnswer) onAnswer(status, written);
  });
}

void LocalGameServices::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                    std::function<void(bool)> onAnswer) {
  Answer([this, score, leaderboardId, onAnswer = std::move(onAnswer)] {
    bool taken = false;
    if (authenticated_ && !settings_.offline && !leaderboardId.empty()) {
      try {
        if (GameServicesDatabase* database = Database("score report")) {
          database->SubmitScore(leaderboardId, player_.id, score);
          // Remembered only after the score is stored, so a failed report does not change which
          // board ShowLeaderboard picks.
          lastLeaderboard_ = leaderboardId;
          taken = true;
        }
      } catch (const SqliteError& error) {
        engine::LogError(std::string("Game services: score report failed: ") + error.what());
      }
    }
    if (onAnswer) onAnswer(taken);
  });
}

// Needs no sign-in and ignores the offline setting. A database failure still opens the screen with
// whatever was read: if PlayerEntry throws after TopScores, the top scores are shown with "no
// score yet" beneath.
void LocalGameServices::ShowLeaderboard() {
  if (screen_) return;
  std::vector<LeaderboardEntry> top;
  std::optional<LeaderboardEntry> best;
  try {
    if (GameServicesDatabase* database = Database("leaderboard screen")) {
      // lastLeaderboard_ lives in memory only, so after a restart the first board in the file
      // stands in until a score is reported.
      std::string board = lastLeaderboard_;
      if (board.empty()) {
        const std::vector<std::string> boards = database->LeaderboardIds();
        if (!boards.empty()) board = boards.front();
      }
      if (!board.empty()) {
        top = database->TopScores(board, kTopScoresShown);
        best = database->PlayerEntry(board, player_.id);
      }
    }
  } catch (const SqliteError& error) {
    engine::LogError(std::string("Game services: leaderboard screen failed: ") + error.what());
  }
  screen_ = LeaderboardScreen::Open(engine_, LeaderboardScreen::Lines(top, best));
  if (fillHistoryArea) fillHistoryArea(screen_->AddArea("HISTORY"));
}

void LocalGameServices::OnStage(engine::FrameStage stage) {
  GameServicesBackend::OnStage(stage);
  // TakeKeyDown comes last in the test because it takes the key press, which must happen only
  // while the screen is open.
  if (stage == engine::FrameStage::AfterInput && screen_ &&
      engine_.input().TakeKeyDown(engine::Key::Escape)) {
    screen_->Close();
  }
}

LocalGameServices& InstallLocalGameServices(engine::Engine& engine,
                                            const std::filesystem::path& dataFolder,
                                            LocalPlayer player,
                                            LocalGameServicesSettings settings) {
  engine::AddUiSystem(engine);
  std::error_code ignored;
  // An error here is ignored because an unusable folder shows up, and is logged, when the database
  // is first opened.
  std::filesystem::create_directories(dataFolder, ignored);
  return engine.AddSystem(
      std::make_unique<LocalGameServices>(engine, dataFolder / "game_services.sqlite3",
                                          std::move(player), settings),
      engine::FrameStage::AfterInput);
}

}  // namespace sdk
