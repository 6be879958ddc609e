// The autoplay bot in the committed game scene: it plays through taps alone, continues once,
// then gives up, and prints one line per turn.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/autoplay.h"
#include "tests/game/game_world.h"

namespace {

class AutoplayBot : public game_test::GameWorld {
 protected:
  // Runs the bot to its last turn (20000 frames at most), then its summary.
  std::string Play(Autoplay& bot, std::ostringstream& out) {
    for (int frame = 0; frame < 20000 && !bot.done(); ++frame) {
      bot.BeforeFrame();
      Step();
    }
    bot.Summary();
    return out.str();
  }
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

TEST_F(AutoplayBot, MissesContinueOnceThenGiveUp) {
  std::ostringstream out;
  Autoplay bot(engine(), 3, 11, out, 0.0);
  const auto lines = Lines(Play(bot, out));

  ASSERT_EQ(lines.size(), 4u) << out.str();
  EXPECT_EQ(lines[0].rfind("turn 1 cups 3 balls 1 swaps 10 speed 1.0000 pick ", 0), 0u);
  for (int turn = 0; turn < 3; ++turn)
    EXPECT_NE(lines[static_cast<std::size_t>(turn)].find(" wrong score 0 best 0"),
              std::string::npos)
        << lines[static_cast<std::size_t>(turn)];
  EXPECT_EQ(lines[3].rfind("summary turns 3 right 0 wrong 3 continues 1 give-ups 1 best 0 ", 0), 0u)
      << lines[3];
  EXPECT_FALSE(manager->isContinue);  // given up, so the third miss could continue again
}

TEST_F(AutoplayBot, RightPicksTakeACardEachAndTheLineShowsTheNewScore) {
  std::ostringstream out;
  Autoplay bot(engine(), 2, 11, out, 1.0);
  const auto lines = Lines(Play(bot, out));

  ASSERT_EQ(lines.size(), 3u) << out.str();
  EXPECT_NE(lines[1].find(" right score " + std::to_string(manager->score) + " best 0"),
            std::string::npos)
      << lines[1];
  EXPECT_EQ(manager->itemUI->contents->childCount(), 2);
  EXPECT_EQ(manager->State(), TrickeryManager::state::Wait);
}

}  // namespace

namespace {

// Made fresh under an unguessable name and private, so nothing another user put in the
// temporary folder beforehand is used; gone afterwards.
TEST(ScratchDataFolder, IsNewPrivateAndRemovedAfterwards) {
  std::filesystem::path kept;
  {
    const ScratchDataFolder first;
    const ScratchDataFolder second;
    kept = first.path();
    EXPECT_NE(first.path(), second.path());
    EXPECT_EQ(first.path().parent_path(), std::filesystem::temp_directory_path());
    EXPECT_TRUE(std::filesystem::is_empty(first.path()));
    EXPECT_EQ(std::filesystem::status(first.path()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_EQ(first.path().string().find(std::to_string(::getpid())), std::string::npos);
  }
  EXPECT_FALSE(std::filesystem::exists(kept));
}

// /proc is a folder in which no one, not even the superuser, can make one.
TEST(ScratchDataFolder, FolderThatCannotBeMadeIsAnError) {
  const char* before = std::getenv("TMPDIR");
  const std::string saved = before ? before : "";
  ::setenv("TMPDIR", "/proc", 1);
  EXPECT_THROW(ScratchDataFolder(), std::system_error);
  before ? ::setenv("TMPDIR", saved.c_str(), 1) : ::unsetenv("TMPDIR");
}

}  // namespace
