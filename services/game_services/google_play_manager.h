#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/game_services/saved_game.h"

// Static front of the game services: sign-in, activation as the social platform, the one
// saved game "UserData" (a UTF-8 text with a description) and the high-score leaderboard.
//
// Every callback may be none (then it is skipped) and runs on the main thread, during a later
// frame unless the operation can answer at once. An operation that needs a signed-in player or
// an open saved game first obtains it and then runs itself again; a refused sign-in or a failed
// open reaches the operation's onFail and stops there. Nothing is thrown.
//
// An open asked for while another is pending waits for that one's answer, so a save and a load
// started together share one open and each reports its own outcome. Write and read each keep
// one pair of callback slots: a second write (or read) before the first has answered replaces
// the first's callbacks. Every completed write or read calls Init(), which drops the open
// handle, so the next write or read opens the saved game again.
class GooglePlayManager {
 public:
  using Action = std::function<void()>;

  // The opened saved game; none until an open succeeds and again after every Init().
  static const std::optional<sdk::SavedGameMetadata>& loadedData() { return loadedData_; }

  // Drops the open handle, asks for the automatic sign-in (its answer is ignored), activates
  // the game services as the social platform, then OnLogin(none, none).
  static void Init();
  // Signed in: onSuccess at once (never onFail). Otherwise asks for a sign-in: true runs
  // onSuccess, false onFail.
  static void OnLogin(Action onSuccess, Action onFail);
  // The social platform's local player is authenticated.
  static bool IsLogin();
  static bool CanSaveLoadPlatform() { return true; }

  // Open already: onSuccess at once. Otherwise (after a sign-in) opens "UserData" from a cached
  // copy or the network, keeping the version with the longest play time on a conflict.
  static void OpenSave(Action onSuccess, Action onFail);
  // Writes `dataString` as UTF-8 with the description `desc`; onSuccess gets the written
  // metadata. An empty `desc` could never be read back (it marks a save never written): onFail
  // at once, nothing is asked.
  static void SaveGame(std::string dataString, std::string desc,
                       std::function<void(const sdk::SavedGameMetadata&)> onSuccess, Action onFail);
  // Reads the saved text. A saved game never written (empty description) fails at once.
  static void LoadGame(std::function<void(const std::string&)> onSuccess, Action onFail);
  // Reports `score` (as 64 bits) to GPGSIds::leaderboard_high_score(); when it is taken,
  // onSuccess then the leaderboard screen; when not, onFail and no screen.
  static void ShowLeaderBoard(std::int32_t score, Action onSuccess, Action onFail);

  // The saved game's file name.
  static constexpr const char* kSaveName = "UserData";

 private:
  static void OnSavedGameOpened(sdk::SavedGameStatus status, const sdk::SavedGameMetadata& game);
  static void SaveGameToGooglePlay(const sdk::SavedGameMetadata& game, const std::string& savedData,
                                   const std::string& dataDesc);
  static void OnSavedGameWritten(sdk::SavedGameStatus status, const sdk::SavedGameMetadata& game);
  static void OnSavedGameDataRead(sdk::SavedGameStatus status, const sdk::SavedGameBytes& data);

  static inline std::optional<sdk::SavedGameMetadata> loadedData_;
  // The callbacks waiting for the pending open, in the order they asked; empty when none is
  // pending.
  static inline std::vector<Action> onOpenSaveSuccess;
  static inline std::vector<Action> onOpenSaveFail;
  static inline std::function<void(const sdk::SavedGameMetadata&)> onSaveSuccess;
  static inline Action onSaveFail;
  static inline std::function<void(const std::string&)> onLoadSuccess;
  static inline Action onLoadFail;
};
