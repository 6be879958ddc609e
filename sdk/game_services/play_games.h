#pragma once

#include <functional>
#include <string>

#include "sdk/game_services/saved_game.h"

// The game-services platform: sign-in, activation as the social platform and the saved-game
// client. Calls go to the running engine's backend (CurrentGameServices); every handler may be
// none and runs on the main thread during a later frame, never inside the call.
namespace sdk::play_games {

// Signs the local player in without asking them; the status handler gets the outcome.
void AuthenticateAutomatically(std::function<void(SignInStatus)> onStatus);
// Makes the game-services platform the application's social platform (see social.h).
void ActivateAsSocialPlatform();

// Opens the signed-in player's saved game `filename`, creating it empty when there is none,
// with automatic conflict resolution.
void OpenSavedGame(const std::string& filename, DataSource source, ConflictStrategy strategy,
                   OpenHandler onAnswer);
// Reads the data bytes of an opened saved game (none for one never written).
void ReadSavedGameData(const SavedGameMetadata& game, ReadHandler onAnswer);
// Writes `update` and `data` to an opened saved game; the answer carries its new metadata.
void CommitSavedGame(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                     SavedGameBytes data, CommitHandler onAnswer);

}  // namespace sdk::play_games
