#include "sdk/game_services/social.h"

#include <utility>

#include "engine/core/log.h"
#include "sdk/game_services/game_services_backend.h"

namespace sdk::social {

namespace {

// The activated platform, or none. With none, a waiting handler still gets its false answer
// during a later frame, from the backend that is not active.
GameServicesBackend* ActivePlatform(std::function<void(bool)>& onAnswer) {
  GameServicesBackend* backend = CurrentGameServices();
  if (backend && backend->activated()) return backend;
  engine::LogWarning("Social: no social platform is active");
  if (backend && onAnswer)
    backend->AnswerLater([onAnswer = std::move(onAnswer)] { onAnswer(false); });
  return nullptr;
}

}  // namespace

bool LocalPlayerAuthenticated() {
  GameServicesBackend* backend = CurrentGameServices();
  return backend && backend->activated() && backend->IsAuthenticated();
}

void AuthenticateLocalPlayer(std::function<void(bool)> onAnswer) {
  if (auto* platform = ActivePlatform(onAnswer)) platform->Authenticate(std::move(onAnswer));
}

void ReportScore(std::int64_t score, const std::string& leaderboardId,
                 std::function<void(bool)> onAnswer) {
  if (auto* platform = ActivePlatform(onAnswer)) {
    platform->ReportScore(score, leaderboardId, std::move(onAnswer));
  }
}

void ShowLeaderboardScreen() {
  std::function<void(bool)> none;
  if (auto* platform = ActivePlatform(none)) platform->ShowLeaderboard();
}

}  // namespace sdk::social
