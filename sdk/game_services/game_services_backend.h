#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "sdk/common/deferring_system.h"
#include "sdk/game_services/saved_game.h"

namespace sdk {

// What serves the game-services calls (play_games.h, social.h): one per engine, added as a
// system at FrameStage::AfterInput. Every answer arrives during a later frame, never inside
// the call: each goes through AnswerLater. Handlers may be none.
class GameServicesBackend : public DeferringSystem {
 public:
  // Frames from a request to its answer (at least 1).
  int latencyFrames = 1;
  // Runs `call` during the frame `latencyFrames` from now.
  void AnswerLater(std::function<void()> call) {
    deferred().AfterFrames(latencyFrames, std::move(call));
  }
  // Runs `call` during the first frame at least `seconds` of real time from now (and never in
  // this one).
  void AnswerAfterSeconds(double seconds, std::function<void()> call);

  // Sign-in. The automatic one answers a status, the requested one true or false; both sign
  // the local player in when they succeed.
  virtual void AuthenticateAutomatically(std::function<void(SignInStatus)> onStatus) = 0;
  virtual void Authenticate(std::function<void(bool)> onAnswer) = 0;
  virtual bool IsAuthenticated() const = 0;

  // Makes these services the application's social platform: until then the social calls
  // answer as if no player were signed in (see social.h).
  virtual void Activate() { activated_ = true; }
  bool activated() const { return activated_; }

  // The signed-in player's saved games. Not signed in: AuthenticationError; an empty file
  // name: BadInput.
  virtual void Open(const std::string& filename, DataSource source, ConflictStrategy strategy,
                    OpenHandler onAnswer) = 0;
  virtual void Read(const SavedGameMetadata& game, ReadHandler onAnswer) = 0;
  virtual void Commit(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                      SavedGameBytes data, CommitHandler onAnswer) = 0;

  // Leaderboards: a report answers whether the score was taken; the screen shows the boards.
  virtual void ReportScore(std::int64_t score, const std::string& leaderboardId,
                           std::function<void(bool)> onAnswer) = 0;
  virtual void ShowLeaderboard() = 0;

 private:
  bool activated_ = false;
};

// The running engine's game-services backend. With none installed it installs the local one
// in the application's data folder (LocalGameServices); with no application either it answers
// none, with an error line each time, and the request is dropped.
GameServicesBackend* CurrentGameServices();

}  // namespace sdk
