// history_screen: a long history, looked at. Seeds the local game services of a data folder with
// GAMES finished games of the local player (up to that many), starts the game off screen at
// WIDTHxHEIGHT pixels, opens the leaderboard with its history list, drags the list up by DRAG
// pixels, lets it settle and writes a screenshot.
//   history_screen DATA_DIR GAMES SCREENSHOT [WIDTHxHEIGHT] [DRAG]
#include <cstdio>
#include <string>
#include <vector>

#include "app/boot.h"
#include "engine/core/scene_object.h"
#include "engine/data/data_error.h"
#include "engine/ui/rect_transform.h"
#include "sdk/game_services/game_history_table.h"
#include "sdk/game_services/game_services_database.h"
#include "sdk/game_services/local_game_services.h"
#include "services/game_services/game_history.h"
#include "services/game_services/google_play_manager.h"
#include "services/game_services/history_list.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "history_screen: %s\n", message.c_str());
  return 1;
}

// Made-up games, oldest first: an hour apart, ending now.
std::vector<sdk::PlayedGame> MadeUpGames(int count, std::int64_t now) {
  std::vector<sdk::PlayedGame> games(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    games[static_cast<std::size_t>(i)] = {0, (static_cast<std::int64_t>(i) * 7919 % 400) * 100,
                                          1 + i % 25,
                                          now - static_cast<std::int64_t>(count - i) * 3600};
  }
  return games;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4)
    return Fail("usage: history_screen DATA_DIR GAMES SCREENSHOT [WIDTHxHEIGHT] [DRAG]");
  const std::filesystem::path dataFolder = argv[1];
  const int games = std::stoi(argv[2]);
  const std::string screenshot = argv[3];
  int width = 720, height = 1280;
  if (argc > 4 && std::sscanf(argv[4], "%dx%d", &width, &height) != 2) return Fail("bad size");
  const float drag = argc > 5 ? std::stof(argv[5]) : 0.f;

  const std::filesystem::path root = SHELLGAME_SOURCE_ROOT;  // a developer tool: the source tree
  std::string error;
  BootOptions boot;
  try {
    boot.settings = engine::Settings::FromFile(root / "config" / "settings.json");
  } catch (const engine::DataError& failure) {
    return Fail(failure.what());
  }
  boot.assetRoot = root / "assets";
  boot.dataFolder = dataFolder;
  boot.frontEnd.width = width;
  boot.frontEnd.height = height;
  boot.frontEnd.fitToDisplay = false;
  // The start-up scene brings the social platform up, which the leaderboard reports through.
  boot.scene = "FirstLoadScene";
  const auto world = Boot(boot, error);
  if (!world) return Fail(error.empty() ? "the game scene did not load" : error);
  engine::Engine& engine = world->engine();

  {
    const std::string player =
        sdk::GameServicesDatabase(dataFolder / "game_services.sqlite3").LocalPlayerId();
    sdk::SqliteConnection connection(dataFolder / "game_services.sqlite3");
    sdk::GameHistoryTable table(connection);
    const int kept = static_cast<int>(table.Newest(player).size());
    if (kept < games) table.AddAll(player, MadeUpGames(games - kept, std::time(nullptr)));
  }

  for (int i = 0; i < 300; ++i)  // five seconds: the title card and its dissolve into the game
    world->Frame();
  GameHistory::ShowOnLeaderboard();
  GooglePlayManager::ShowLeaderBoard(0, nullptr, nullptr);
  for (int i = 0; i < 10; ++i)
    world->Frame();

  auto* local = engine.GetSystem<sdk::LocalGameServices>();
  sdk::LeaderboardScreen* screen = local ? local->leaderboardScreen() : nullptr;
  auto* panel = screen ? screen->sceneObject().GetComponentInChildren<GameHistoryPanel>() : nullptr;
  if (!panel) return Fail("the leaderboard screen shows no history list");
  if (drag != 0.f) {
    const auto corners = static_cast<engine::RectTransform&>(panel->transform()).GetWorldCorners();
    const glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    engine.input().PushPointerDown(centre);
    world->Frame();
    for (int i = 1; i <= 12; ++i) {
      engine.input().PushPointerMove(centre + glm::vec2(0.f, drag * static_cast<float>(i) / 12.f));
      world->Frame();
    }
    engine.input().PushPointerUp(centre + glm::vec2(0.f, drag));
  }
  for (int i = 0; i < 90; ++i)
    world->Frame();
  std::printf("history_screen: %d games, %d rows live\n", games, panel->ShowItemCount());
  if (!world->frontEnd().SaveScreenshot(screenshot)) return Fail("no screenshot written");
  return 0;
}
