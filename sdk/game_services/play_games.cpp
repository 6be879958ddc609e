/*
 * Passes each saved-game and sign-in call on to the backend that CurrentGameServices gives at that
 * moment. Nothing is stored here, so consecutive calls depend on the backend for their shared
 * state. With no backend a call does nothing and its handler is dropped without an answer, so
 * callers must not wait on one.
 */
#include "sdk/game_services/play_games.h"

#include <utility>

#include "sdk/game_services/game_services_backend.h"

namespace sdk::play_games {

void AuthenticateAutomatically(std::function<void(SignInStatus)> onStatus) {
  if (auto* backend = CurrentGameServices())
    backend->AuthenticateAutomatically(std::move(onStatus));
}

void ActivateAsSocialPlatform() {
  if (auto* backend = CurrentGameServices()) backend->Activate();
}

void OpenSavedGame(const std::string& filename, DataSource source, ConflictStrategy strategy,
                   OpenHandler onAnswer) {
  if (auto* backend = CurrentGameServices()) {
    backend->Open(filename, source, strategy, std::move(onAnswer));
  }
}

void ReadSavedGameData(const SavedGameMetadata& game, ReadHandler onAnswer) {
  if (auto* backend = CurrentGameServices()) backend->Read(game, std::move(onAnswer));
}

void CommitSavedGame(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                     SavedGameBytes data, CommitHandler onAnswer) {
  // `data` is moved along to spare a copy of the saved bytes.
  if (auto* backend = CurrentGameServices()) {
    backend->Commit(game, update, std::move(data), std::move(onAnswer));
  }
}

}  // namespace sdk::play_games
