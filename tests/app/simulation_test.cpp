// The balancing simulation: whole games by the bot, their table, and workers that agree with
// one another.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/autoplay.h"
#include "app/simulate/simulation.h"
#include "app/simulate/simulation_table.h"

namespace {

// Runs real games through the bot and checks rules that hold whatever cups come up, such as how
// turns, cards and the continue add up, rather than fixed scores. Each simulation test makes a
// scratch data folder, builds its boot options here and passes them to PlayGames directly or to
// RunSimulation. The asset and settings paths are relative, so the working folder matters.
BootOptions GameBoot(const ScratchDataFolder& data) {
  BootOptions boot;
  boot.assetRoot = "assets";  // tests run in the source folder
  boot.settings = engine::Settings::FromFile("config/settings.json");
  boot.dataFolder = data.path();
  boot.scene = "Game";
  return boot;
}

}  // namespace

// The rank is the percentage of the count rounded up, and at least 1: 11 percent of ten values is
// 1.1, so rank 2, while 0 percent still takes the smallest. The input is out of order on purpose.
TEST(Percentile, TakesTheNearestRank) {
  const std::vector<int> ten = {10, 1, 9, 2, 8, 3, 7, 4, 6, 5};
  const struct {
    int percent, value;
  } cases[] = {{0, 1}, {10, 1}, {11, 2}, {50, 5}, {90, 9}, {91, 10}, {100, 10}};
  for (const auto& each : cases)
    EXPECT_EQ(Percentile(ten, each.percent), each.value) << each.percent;
  // With no values there is no rank to take, and the answer is 0.
  EXPECT_EQ(Percentile({}, 50), 0);
  EXPECT_EQ(Percentile({42}, 10), 42);
}

TEST(Simulation, ABotThatAlwaysMissesEndsEachGameAfterTwoTurnsWithTheContinueUsed) {
  const ScratchDataFolder data;
  std::string error;
  const auto games = PlayGames(GameBoot(data), 3, 0.0, error);
  ASSERT_TRUE(games) << error;
  ASSERT_EQ(games->size(), 3u);
  for (const SimulatedGame& game : *games) {
    // With a right chance of 0 the first turn misses, the continue is spent, and the second miss
    // ends the game.
    EXPECT_EQ(game.turns, 2);
    EXPECT_TRUE(game.continued);
    EXPECT_EQ(game.score, 0);
    for (const int taken : game.items)
      EXPECT_EQ(taken, 0);
  }
}

TEST(Simulation, EveryRightTurnTakesACard) {
  const ScratchDataFolder data;
  std::string error;
  const auto games = PlayGames(GameBoot(data), 2, 0.9, error);
  ASSERT_TRUE(games) << error;
  for (const SimulatedGame& game : *games) {
    int taken = 0;
    for (const int each : game.items)
      taken += each;
    // Every turn but the two misses that end the game (one before the continue) is right.
    EXPECT_EQ(taken, game.turns - (game.continued ? 2 : 1));
    EXPECT_GT(game.score, 0);
  }
}

TEST(Simulation, WorkersGiveTheSameTableOnEveryRun) {
  const ScratchDataFolder data;
  // Five games, seed 11, skill 0.6 and two workers, who cannot share five games evenly.
  const SimulationOptions options{5, 11, 0.6, 2};
  std::string error;
  const auto first = RunSimulation(GameBoot(data), options, error);
  ASSERT_TRUE(first) << error;
  ASSERT_EQ(first->size(), 5u);
  const auto second = RunSimulation(GameBoot(data), options, error);
  ASSERT_TRUE(second) << error;
  const std::string table = SimulationTable(*first, options);
  EXPECT_EQ(table, SimulationTable(*second, options));
  EXPECT_NE(table.find("games 5 (seed 11, skill 0.60, jobs 2)"), std::string::npos) << table;
  EXPECT_NE(table.find("continues used"), std::string::npos) << table;
}
