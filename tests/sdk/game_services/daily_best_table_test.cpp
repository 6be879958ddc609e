/*
 * Checks that the best score of a day is kept per player in a SQLite file, first on the table
 * itself and then through the local backend, which files days under its one device player. A
 * submission answers with the best after it, not with the score just given, and a day without a
 * score reads as nullopt rather than 0.
 */
#include "sdk/game_services/daily_best_table.h"

#include <gtest/gtest.h>

#include "sdk/game_services/local_game_services.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using DailyBestTableTest = sdk_test::SdkTest;

TEST_F(DailyBestTableTest, KeepsTheBestOfEachDayForEachPlayerAcrossARestart) {
  {
    // The inner scope closes this connection before the file is opened again, so the later reads
    // come from the file.
    sdk::SqliteConnection connection(dataFolder() / "daily.sqlite3");
    sdk::DailyBestTable table(connection);
    EXPECT_EQ(table.Best("ann", "2026-12-24"), std::nullopt);
    EXPECT_EQ(table.Submit("ann", "2026-12-24", 4200), 4200);
    EXPECT_EQ(table.Submit("ann", "2026-12-24", 900), 4200);  // a worse game keeps the best
    EXPECT_EQ(table.Submit("ann", "2026-12-25", 100), 100);
    EXPECT_EQ(table.Submit("bea", "2026-12-24", 7000), 7000);
    EXPECT_EQ(table.Submit("ann", "2026-12-24", 5000), 5000);
  }
  sdk::SqliteConnection reopened(dataFolder() / "daily.sqlite3");
  sdk::DailyBestTable table(reopened);
  EXPECT_EQ(table.Best("ann", "2026-12-24"), 5000);
  EXPECT_EQ(table.Best("ann", "2026-12-25"), 100);
  EXPECT_EQ(table.Best("bea", "2026-12-24"), 7000);
  EXPECT_EQ(table.Best("bea", "2026-12-25"), std::nullopt);
}

TEST_F(DailyBestTableTest, TheLocalBackendKeepsTheDevicePlayersDaysBesideItsHistory) {
  sdk::LocalGameServices& services =
      sdk::InstallLocalGameServices(engine(), dataFolder(), {"device-1", "Local player"});
  EXPECT_EQ(services.SubmitDailyScore("2026-12-24", 300), 300);
  // History and daily bests stay apart: this game leaves the day's 300 alone, and the two daily
  // submissions add nothing to the single game counted below.
  EXPECT_TRUE(services.AddPlayedGame({0, 300, 4, 10}));
  EXPECT_EQ(services.SubmitDailyScore("2026-12-24", 200), 300);
  EXPECT_EQ(services.DailyBest("2026-12-24"), 300);
  EXPECT_EQ(services.DailyBest("2026-12-23"), std::nullopt);
  EXPECT_EQ(services.PlayedGames().size(), 1u);
}

TEST_F(DailyBestTableTest, AnUnusableFileKeepsNoDayAndSaysSo) {
  std::filesystem::create_directories(dataFolder() / "game_services.sqlite3");  // a folder
  sdk::LocalGameServices& services =
      sdk::InstallLocalGameServices(engine(), dataFolder(), {"device-1", "Local player"});
  EXPECT_EQ(services.SubmitDailyScore("2026-12-24", 300), std::nullopt);
  EXPECT_EQ(services.DailyBest("2026-12-24"), std::nullopt);
}

}  // namespace
