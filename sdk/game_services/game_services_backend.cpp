/*
 * Finds the backend that serves a request, and sets one up on demand when the engine has none. It
 * also turns statuses into text for messages and queues answers by real time.
 */
#include "sdk/game_services/game_services_backend.h"

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "sdk/game_services/local_game_services.h"

namespace sdk {

const char* ToString(SavedGameStatus status) {
  switch (status) {
    case SavedGameStatus::Success:
      return "success";
    case SavedGameStatus::Timeout:
      return "timeout";
    case SavedGameStatus::InternalError:
      return "internal error";
    case SavedGameStatus::AuthenticationError:
      return "authentication error";
    case SavedGameStatus::BadInput:
      return "bad input";
  }
  // Reached only by a value outside the enumerators. With no default case, compilers can warn when
  // a new status is left out.
  return "unknown status";
}

void GameServicesBackend::AnswerAfterSeconds(double seconds, std::function<void()> call) {
  // The start time must come from the clock DeferringSystem passes to Run, or the due time would
  // mean nothing there.
  deferred().AfterSeconds(seconds, engine::Engine::Get().time().realTimeSinceStart(),
                          std::move(call));
}

GameServicesBackend* CurrentGameServices() {
  engine::Engine& engine = engine::Engine::Get();
  // A backend that is already installed, such as a test's, takes precedence over the local one.
  if (auto* backend = engine.GetSystem<GameServicesBackend>()) return backend;
  if (auto* application = engine.GetSystem<engine::Application>()) {
    return &InstallLocalGameServices(engine, application->dataFolder(),
                                     LocalPlayer::OfThisDatabase(),
                                     LocalGameServicesSettings::From(application->settings()));
  }
  engine::LogError("Game services: no backend and no application data folder; request dropped");
  return nullptr;
}

}  // namespace sdk
