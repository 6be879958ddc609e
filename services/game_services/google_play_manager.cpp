/*
 * Handles sign-in, the one cloud save and the leaderboard, with static state shared by all
 * callers. Saving and loading need a signed-in player and an opened save (loadedData_); a call
 * that lacks one packs itself into a retry, passes it to OnLogin or OpenSave as the success
 * action, and starts over from there. The SDK's answers arrive in the OnSavedGame... handlers,
 * which take the waiting callbacks out of their slots and run them. After a write or a read, Init
 * drops the opened save, so the next call opens it again.
 */
#include "services/game_services/google_play_manager.h"

#include <utility>

#include "sdk/game_services/play_games.h"
#include "sdk/game_services/social.h"
#include "services/game_services/gpgs_ids.h"
#include "services/game_services/utf8_text.h"

namespace {

void Invoke(const GooglePlayManager::Action& action) {
  if (action) action();
}

// Empties a callback slot and answers what it held. The slots are emptied before their
// callback runs, so a callback that asks again keeps its new callbacks.
template <class F>
F Take(F& slot) {
  F taken = std::move(slot);
  // Moving from a std::function leaves its content unspecified, so the slot is emptied explicitly.
  slot = nullptr;
  return taken;
}

}  // namespace

void GooglePlayManager::Init() {
  loadedData_.reset();
  sdk::play_games::AuthenticateAutomatically([](sdk::SignInStatus) {});
  sdk::play_games::ActivateAsSocialPlatform();
  // Nobody waits for this sign-in; Invoke skips the empty actions.
  OnLogin(nullptr, nullptr);
}

void GooglePlayManager::OnLogin(Action onSuccess, Action onFail) {
  if (IsLogin()) {
    Invoke(onSuccess);
    return;
  }
  sdk::social::AuthenticateLocalPlayer(
      [onSuccess = std::move(onSuccess), onFail = std::move(onFail)](bool signedIn) {
        Invoke(signedIn ? onSuccess : onFail);
      });
}

bool GooglePlayManager::IsLogin() {
  return sdk::social::LocalPlayerAuthenticated();
}

void GooglePlayManager::OpenSave(Action onSuccess, Action onFail) {
  if (loadedData_) {
    Invoke(onSuccess);
    return;
  }
  if (!IsLogin()) {
    // onFail is copied into the retry as well as passed on, because either the sign-in or the
    // later open may fail.
    OnLogin([onSuccess, onFail] { OpenSave(onSuccess, onFail); }, onFail);
    return;
  }
  // Must be read before the push below. A waiting entry means an open is under way, so a second
  // caller only joins the queue and one answer serves both. Empty actions are queued too, and
  // count.
  const bool pending = !onOpenSaveSuccess.empty();
  onOpenSaveSuccess.push_back(std::move(onSuccess));
  onOpenSaveFail.push_back(std::move(onFail));
  if (pending) return;
  sdk::play_games::OpenSavedGame(kSaveName, sdk::DataSource::ReadCacheOrNetwork,
                                 sdk::ConflictStrategy::UseLongestPlaytime, &OnSavedGameOpened);
}

void GooglePlayManager::OnSavedGameOpened(sdk::SavedGameStatus status,
                                          const sdk::SavedGameMetadata& game) {
  // The queues are emptied before any action runs: an action that calls OpenSave again then starts
  // a new open and does not change the list being walked.
  const std::vector<Action> successes = std::exchange(onOpenSaveSuccess, {});
  const std::vector<Action> fails = std::exchange(onOpenSaveFail, {});
  // Stored before the actions run, because a retried SaveGame or LoadGame checks loadedData_ and
  // would otherwise open the save again.
  if (status == sdk::SavedGameStatus::Success) loadedData_ = game;
  for (const Action& action : status == sdk::SavedGameStatus::Success ? successes : fails) {
    Invoke(action);
  }
}

void GooglePlayManager::SaveGame(std::string dataString, std::string desc,
                                 std::function<void(const sdk::SavedGameMetadata&)> onSuccess,
                                 Action onFail) {
  // LoadGame takes an empty description to mean there is nothing to load, so a save written with
  // one could not be read back.
  if (desc.empty()) {
    Invoke(onFail);
    return;
  }
  if (!IsLogin() || !loadedData_) {
    // From signed out with no save open, the call passes here twice: OnLogin runs the retry, which
    // then goes through OpenSave, and the third pass writes.
    Action retry = [dataString, desc, onSuccess, onFail] {
      SaveGame(dataString, desc, onSuccess, onFail);
    };
    if (!IsLogin()) {
      OnLogin(std::move(retry), std::move(onFail));
    } else {
      OpenSave(std::move(retry), std::move(onFail));
    }
    return;
  }
  onSaveSuccess = std::move(onSuccess);
  onSaveFail = std::move(onFail);
  SaveGameToGooglePlay(*loadedData_, dataString, desc);
}

void GooglePlayManager::SaveGameToGooglePlay(const sdk::SavedGameMetadata& game,
                                             const std::string& savedData,
                                             const std::string& dataDesc) {
  const sdk::SavedGameMetadataUpdate update =
      sdk::SavedGameMetadataUpdate::Builder().WithDescription(dataDesc).Build();
  sdk::play_games::CommitSavedGame(game, update, EncodeUtf8(savedData), &OnSavedGameWritten);
}

void GooglePlayManager::OnSavedGameWritten(sdk::SavedGameStatus status,
                                           const sdk::SavedGameMetadata& game) {
  // Both slots are emptied whatever the status, so the callback that does not run is not left for
  // a later save.
  const auto success = Take(onSaveSuccess);
  const Action fail = Take(onSaveFail);
  if (status == sdk::SavedGameStatus::Success) {
    if (success) success(game);
  } else {
    Invoke(fail);
  }
  // Comes after the callback and drops the metadata opened for this write.
  Init();
}

void GooglePlayManager::LoadGame(std::function<void(const std::string&)> onSuccess, Action onFail) {
  if (!IsLogin() || !loadedData_) {
    Action retry = [onSuccess, onFail] { LoadGame(onSuccess, onFail); };
    if (!IsLogin()) {
      OnLogin(std::move(retry), std::move(onFail));
    } else {
      OpenSave(std::move(retry), std::move(onFail));
    }
    return;
  }
  // Fails without asking the SDK for data.
  if (loadedData_->description.empty()) {
    Invoke(onFail);
    return;
  }
  onLoadSuccess = std::move(onSuccess);
  onLoadFail = std::move(onFail);
  sdk::play_games::ReadSavedGameData(*loadedData_, &OnSavedGameDataRead);
}

void GooglePlayManager::OnSavedGameDataRead(sdk::SavedGameStatus status,
                                            const sdk::SavedGameBytes& data) {
  const auto success = Take(onLoadSuccess);
  const Action fail = Take(onLoadFail);
  if (status == sdk::SavedGameStatus::Success) {
    if (success) success(DecodeUtf8(data));
  } else {
    Invoke(fail);
  }
  Init();
}

void GooglePlayManager::ShowLeaderBoard(std::int32_t score, Action onSuccess, Action onFail) {
  if (!IsLogin()) {
    OnLogin([score, onSuccess, onFail] { ShowLeaderBoard(score, onSuccess, onFail); }, onFail);
    return;
  }
  sdk::social::ReportScore(
      static_cast<std::int64_t>(score), GPGSIds::leaderboard_high_score(),
      [onSuccess = std::move(onSuccess), onFail = std::move(onFail)](bool taken) {
        // The board opens only once the score is taken, and after the caller's success action has
        // run.
        if (taken) {
          Invoke(onSuccess);
          sdk::social::ShowLeaderboardScreen();
        } else {
          Invoke(onFail);
        }
      });
}
