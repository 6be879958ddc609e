// The local game services' file over restarts: who the local player is, what happens to a
// damaged file, and how long a second connection waits for a lock.
#include "sdk/game_services/game_services_database.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "sdk/game_services/local_game_services.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr const char* kBoard = "board_high_score";

class LocalGameServicesFile : public sdk_test::SdkTest {
 protected:
  std::filesystem::path File() const { return dataFolder() / "game_services.sqlite3"; }

  // Starts the program (a new engine after the first time), signs in and reports `score`.
  sdk::LocalGameServices& StartAndReport(const sdk::LocalPlayer& player, std::int64_t score) {
    if (started_) Restart();
    started_ = true;
    sdk::LocalGameServices& services =
        sdk::InstallLocalGameServices(engine(), dataFolder(), player);
    services.Authenticate(nullptr);
    Step();
    std::optional<bool> taken;
    services.ReportScore(score, kBoard, [&](bool t) { taken = t; });
    Step();
    EXPECT_EQ(taken, true);
    return services;
  }
  std::vector<std::string> Board(sdk::LocalGameServices& services) {
    services.ShowLeaderboard();
    return services.leaderboardScreen() ? services.leaderboardScreen()->lines
                                        : std::vector<std::string>{};
  }

 private:
  bool started_ = false;
};

// Kept in the file: nothing outside it, such as a device id, makes a new player of them.
TEST_F(LocalGameServicesFile, TheLocalPlayerStaysTheSameAcrossRestarts) {
  StartAndReport(sdk::LocalPlayer::OfThisDatabase(), 90);
  sdk::LocalGameServices& services = StartAndReport(sdk::LocalPlayer::OfThisDatabase(), 10);
  EXPECT_THAT(Board(services),
              ElementsAre("LEADERBOARD", "1. Local player  90", "Your best: 90 (#1)"));
  EXPECT_EQ(sdk::GameServicesDatabase(File()).LocalPlayerId().rfind("local-", 0), 0u);
}

// A file from before the player was kept in it: its first player becomes the local one.
TEST_F(LocalGameServicesFile, AnOlderFileKeepsItsFirstPlayersScores) {
  StartAndReport({"device-0123", "Local player"}, 70);
  sdk::LocalGameServices& services = StartAndReport(sdk::LocalPlayer::OfThisDatabase(), 20);
  EXPECT_THAT(Board(services),
              ElementsAre("LEADERBOARD", "1. Local player  70", "Your best: 70 (#1)"));
}

// Every start failed to sign in on such a file; now it is moved aside, whole, and play goes on.
TEST_F(LocalGameServicesFile, DamagedFileIsMovedAsideAndAFreshOneStarted) {
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
  } cases[] = {
      {"not a database",
       [](const std::filesystem::path& file) {
         std::ofstream(file, std::ios::trunc) << "these are not the saves you are looking for";
       }},
      {"pages overwritten",
       [](const std::filesystem::path& file) {
         std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
         bytes.seekp(4096 + 8);  // inside the second page, past its header
         const std::string junk(2000, '\xa5');
         bytes.write(junk.data(), static_cast<std::streamsize>(junk.size()));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();  // the last case's connection is closed before its file goes
    std::filesystem::remove_all(dataFolder());
    std::filesystem::create_directories(dataFolder());
    {
      sdk::GameServicesDatabase database(File());
      database.RememberPlayer("p", "Pat");
      for (int i = 0; i < 200; ++i)
        database.SubmitScore("board" + std::to_string(i), "p", i);
    }
    c.damage(File());
    std::ifstream in(File(), std::ios::binary);
    const std::string damaged{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    engine::ScopedLogCapture log;
    sdk::LocalGameServices& services = StartAndReport(sdk::LocalPlayer::OfThisDatabase(), 30);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << log.Text();
    EXPECT_THAT(log.Text(), HasSubstr("is damaged"));
    EXPECT_THAT(Board(services),
                ElementsAre("LEADERBOARD", "1. Local player  30", "Your best: 30 (#1)"));
    std::filesystem::path aside = File();
    aside += ".damaged-1";
    std::ifstream kept(aside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()),
              damaged);
  }
}

TEST(SqliteConnection, WaitsForAnotherConnectionsLockBeforeFailing) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("shellgame-busy-" + std::to_string(::getpid()) + ".sqlite3");
  {
    sdk::SqliteConnection connection(file);
    sdk::SqliteStatement timeout(connection, "PRAGMA busy_timeout");
    ASSERT_TRUE(timeout.Step());
    EXPECT_EQ(timeout.ColumnInt(0), sdk::SqliteConnection::kBusyTimeoutMs);
  }
  std::filesystem::remove(file);
}

}  // namespace
