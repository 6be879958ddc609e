/*
 * Checks the history of played games, kept per player in a SQLite file and read back newest first.
 * The table is tested directly for order, replacement and bulk adding, then through the local
 * backend, which turns an unusable file into false or an empty list. The last two tests guard the
 * write-ahead log: games must outlive a process that ends without closing anything, and no call
 * may leave a read open that keeps the log from being folded into the file.
 */
#include "sdk/game_services/game_history_table.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "sdk/game_services/game_services_database.h"
#include "sdk/game_services/local_game_services.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using GameHistoryTableTest = sdk_test::SdkTest;

// Keeps the order of the games, so one comparison of scores checks both which games are there and
// how they are sorted.
std::vector<std::int64_t> Scores(const std::vector<sdk::PlayedGame>& games) {
  std::vector<std::int64_t> scores;
  for (const auto& game : games)
    scores.push_back(game.score);
  return scores;
}

TEST_F(GameHistoryTableTest, KeepsEachPlayersGamesNewestFirstAcrossARestart) {
  {
    sdk::SqliteConnection connection(dataFolder() / "history.sqlite3");
    sdk::GameHistoryTable table(connection);
    EXPECT_TRUE(table.Newest("ann").empty());
    const std::int64_t first = table.Add("ann", {0, 100, 3, 1000});
    const std::int64_t second = table.Add("ann", {0, 2500, 9, 2000});
    // The numbers that Add returns grow with each game added.
    EXPECT_LT(first, second);
    table.Add("bea", {0, 7, 1, 1500});
  }
  sdk::SqliteConnection reopened(dataFolder() / "history.sqlite3");
  sdk::GameHistoryTable table(reopened);
  const std::vector<sdk::PlayedGame> ann = table.Newest("ann");
  ASSERT_EQ(ann.size(), 2u);
  EXPECT_EQ(ann[0].score, 2500);
  EXPECT_EQ(ann[0].turns, 9);
  EXPECT_EQ(ann[0].playedAt, 2000);
  EXPECT_EQ(Scores(table.Newest("bea")), (std::vector<std::int64_t>{7}));
}

TEST_F(GameHistoryTableTest, ReplaceNewestRewritesOnlyThePlayersLastGame) {
  sdk::SqliteConnection connection(dataFolder() / "history.sqlite3");
  sdk::GameHistoryTable table(connection);
  table.ReplaceNewest("ann", {0, 10, 1, 1});  // none yet: kept as a new game
  table.Add("ann", {0, 20, 2, 2});
  table.Add("bea", {0, 99, 9, 3});
  // Ann's newest is the 20, although Bea's 99 went in after it: the game to replace is the
  // player's last, not the table's last. Ann's 10 stays behind it untouched.
  table.ReplaceNewest("ann", {0, 25, 4, 5});
  const std::vector<sdk::PlayedGame> ann = table.Newest("ann");
  EXPECT_EQ(Scores(ann), (std::vector<std::int64_t>{25, 10}));
  EXPECT_EQ(ann[0].turns, 4);
  EXPECT_EQ(ann[0].playedAt, 5);
  EXPECT_EQ(Scores(table.Newest("bea")), (std::vector<std::int64_t>{99}));
}

TEST_F(GameHistoryTableTest, AHundredThousandGamesGoInOneTransaction) {
  sdk::SqliteConnection connection(dataFolder() / "history.sqlite3");
  sdk::GameHistoryTable table(connection);
  std::vector<sdk::PlayedGame> games(100000);
  // The score is the index and playedAt is 0 throughout, so only the order of adding can sort
  // these games: the last one in, 99999, has to come out first.
  for (std::size_t i = 0; i < games.size(); ++i)
    games[i] = {0, static_cast<std::int64_t>(i), 1, 0};
  table.AddAll("ann", games);
  const std::vector<sdk::PlayedGame> kept = table.Newest("ann");
  ASSERT_EQ(kept.size(), 100000u);
  EXPECT_EQ(kept.front().score, 99999);
  EXPECT_EQ(kept.back().score, 0);
}

TEST_F(GameHistoryTableTest, TheLocalBackendKeepsTheDevicePlayersGames) {
  sdk::LocalGameServices& services =
      sdk::InstallLocalGameServices(engine(), dataFolder(), {"device-1", "Local player"});
  EXPECT_TRUE(services.AddPlayedGame({0, 300, 4, 10}));
  // Overwrites the 300 just added, so the later 50 joins a single game of 900 and the list reads
  // 50, 900.
  EXPECT_TRUE(services.ReplaceNewestPlayedGame({0, 900, 6, 20}));
  EXPECT_TRUE(services.AddPlayedGame({0, 50, 1, 30}));
  EXPECT_EQ(Scores(services.PlayedGames()), (std::vector<std::int64_t>{50, 900}));
}

TEST_F(GameHistoryTableTest, AnUnusableFileKeepsNothingAndSaysSo) {
  std::filesystem::create_directories(dataFolder() / "game_services.sqlite3");  // a folder
  sdk::LocalGameServices& services =
      sdk::InstallLocalGameServices(engine(), dataFolder(), {"device-1", "Local player"});
  EXPECT_FALSE(services.AddPlayedGame({0, 300, 4, 10}));
  EXPECT_FALSE(services.ReplaceNewestPlayedGame({0, 300, 4, 10}));
  EXPECT_TRUE(services.PlayedGames().empty());
}

TEST_F(GameHistoryTableTest, GamesKeptBeforeTheProgramDiesAreThereAfterIt) {
  const std::filesystem::path file = dataFolder() / "game_services.sqlite3";
  // The writing happens in a child process, which can end with its database still open while the
  // test lives on to read the file. Leaving through _exit runs no exit handlers and keeps the
  // child from carrying on with the rest of the tests.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Dies as a crash would: nothing is closed, the log is never folded into the file.
    auto* database = new sdk::GameServicesDatabase(file);
    auto* table = new sdk::GameHistoryTable(database->connection());
    table->Add("ann", {0, 100, 3, 1000});
    table->Add("ann", {0, 200, 4, 2000});
    table->ReplaceNewest("ann", {0, 250, 6, 2500});
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child that was killed by a signal or left with another status stops the test here, before
  // the file's contents are judged.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Opening the file again has to recover the games from the log the child left behind.
  sdk::GameServicesDatabase reopened(file);
  sdk::GameHistoryTable table(reopened.connection());
  const std::vector<sdk::PlayedGame> ann = table.Newest("ann");
  EXPECT_EQ(Scores(ann), (std::vector<std::int64_t>{250, 100}));
  ASSERT_FALSE(ann.empty());
  EXPECT_EQ(ann[0].turns, 6);
}

// Kept statements must not hold a read of the file open between calls: the log could never be
// folded back while one did.
TEST_F(GameHistoryTableTest, NoCallLeavesAReadOpenThatBlocksFoldingTheLog) {
  const std::filesystem::path file = dataFolder() / "game_services.sqlite3";
  sdk::GameServicesDatabase database(file);
  sdk::GameHistoryTable table(database.connection());
  // The fold is tried from a second connection, because it is a read left open on the table's own
  // connection that would block it.
  sdk::SqliteConnection other(file);
  other.Execute("PRAGMA busy_timeout=0");  // a blocked fold answers at once
  auto foldBlocked = [&other] {
    sdk::SqliteStatement fold(other, "PRAGMA wal_checkpoint(TRUNCATE)");
    return fold.Step() && fold.ColumnInt(0) != 0;  // the first column is 1 when it was blocked
  };
  // The fold is tried after each call in turn: a later call could reset the statement that an
  // earlier one had left open and so hide it.
  table.Add("ann", {0, 1, 1, 1});
  EXPECT_FALSE(foldBlocked()) << "after Add";
  table.ReplaceNewest("ann", {0, 2, 2, 2});
  EXPECT_FALSE(foldBlocked()) << "after ReplaceNewest";
  table.ReplaceNewest("bea", {0, 3, 3, 3});
  EXPECT_FALSE(foldBlocked()) << "after ReplaceNewest of a player with no game";
  EXPECT_EQ(Scores(table.Newest("ann")), (std::vector<std::int64_t>{2}));
  EXPECT_FALSE(foldBlocked()) << "after Newest";
}

}  // namespace
