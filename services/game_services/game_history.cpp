/*
 * Records finished games with the local game services and hooks their list into the leaderboard
 * screen. Each call looks the backend up anew and does nothing, or answers an empty list, when it
 * is not the local one.
 */
#include "services/game_services/game_history.h"

#include <chrono>
#include <ctime>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/data/asset_database.h"
#include "engine/ui/rect_transform.h"
#include "presentation/pool/object_generator.h"
#include "sdk/game_services/local_game_services.h"

namespace {

constexpr const char* kListTemplate = "templates/services/HistoryList";

sdk::LocalGameServices* LocalBackend() {
  return dynamic_cast<sdk::LocalGameServices*>(sdk::CurrentGameServices());
}

}  // namespace

void GameHistory::Record(int score, int turns, bool continued) {
  sdk::LocalGameServices* backend = LocalBackend();
  if (!backend) return;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const sdk::PlayedGame game{0, score, turns,
                             std::chrono::duration_cast<std::chrono::seconds>(now).count()};
  if (continued) {
    // A continued game ends twice, and replacing the newest row keeps it from being listed twice.
    backend->ReplaceNewestPlayedGame(game);
  } else {
    backend->AddPlayedGame(game);
  }
}

std::vector<sdk::PlayedGame> GameHistory::Games() {
  sdk::LocalGameServices* backend = LocalBackend();
  return backend ? backend->PlayedGames() : std::vector<sdk::PlayedGame>{};
}

void GameHistory::ShowOnLeaderboard() {
  sdk::LocalGameServices* backend = LocalBackend();
  // A filler that is already set stays, so repeated calls change nothing.
  if (!backend || backend->fillHistoryArea) return;
  backend->fillHistoryArea = [](engine::RectTransform& area) {
    // The template is loaded when the screen fills its area, not when the filler is set.
    auto* list = engine::Engine::Get().assets().Load<engine::SceneObject>(kListTemplate);
    engine::SceneObject* shown = ObjectGenerator::Instance()->GenerateObject(list, &area);
    // A hand-out stands at its parent's pivot; the list fills the area instead.
    if (auto* rect = shown ? dynamic_cast<engine::RectTransform*>(&shown->transform()) : nullptr) {
      rect->SetAnchoredPosition({0.f, 0.f});
    }
  };
}

std::string GameHistory::FormatDate(std::int64_t secondsSince1970) {
  const std::time_t when = static_cast<std::time_t>(secondsSince1970);
  std::tm local{};
  // Uses the device's time zone, so the same second can read differently elsewhere. A time that
  // cannot be converted gives an empty text.
  if (!localtime_r(&when, &local)) return "";
  char text[32];
  // The usual result is 16 characters and a terminator, well within the buffer.
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}
