// The program run as a user would: it refuses bad input with one clear line on stderr and an
// exit code (2 for a bad option, 1 for a file or run that cannot be used), never with a crash
// or a hang; what it dumps it loads again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

struct Outcome {
  int code = -1;
  std::string errors;
};

class ProgramRun : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    std::ofstream(folder_.Path() / name) << text;
    return folder_.Path() / name;
  }

  // Runs the program headless (else in a window of SDL's video driver) in a data folder of this
  // test; `timeout` ends a hang as a failure. Standard output goes to `output` when given, else
  // nowhere.
  Outcome Run(const std::string& arguments, const std::filesystem::path& output = "/dev/null",
              bool headless = true) {
    const std::string command = "timeout 60 " + std::string(SHELLGAME_BINARY) +
                                (headless ? " --headless" : "") + " --data-dir " +
                                (folder_.Path() / "data").string() + " " + arguments + " 2>&1 >" +
                                output.string();
    Outcome outcome;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return outcome;
    std::array<char, 4096> buffer{};
    while (std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
      outcome.errors.append(buffer.data(), got);
    }
    const int status = ::pclose(pipe);
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
  }

  // One line that contains `part`.
  static void ExpectOneLine(const Outcome& outcome, const std::string& part) {
    EXPECT_EQ(outcome.errors.find('\n'), outcome.errors.size() - 1) << outcome.errors;
    EXPECT_NE(outcome.errors.find(part), std::string::npos) << outcome.errors;
  }

  const std::filesystem::path& folder() const { return folder_.Path(); }

 private:
  testing_support::TempFolder folder_;
};

TEST_F(ProgramRun, SettingsThatCannotBeUsedEndWithOneLineAndCodeOne) {
  const auto huge = Write("huge.json", R"({"ads": {"retryDelay": 1e400}})");
  const auto fifo = folder() / "fifo.json";
  ::mkfifo(fifo.c_str(), 0600);
  const struct {
    std::string file;
    std::string message;
  } cases[] = {
      {huge.string(), "not valid JSON"},
      {"/dev/zero", "/dev/zero: is not a regular file"},
      {fifo.string(), "is not a regular file"},
      {(folder() / std::string(300, 'n')).string(), "File name too long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const Outcome outcome = Run("--frames 1 --settings " + c.file);
    EXPECT_EQ(outcome.code, 1);
    ExpectOneLine(outcome, c.message);
  }
}

TEST_F(ProgramRun, BadOptionsEndWithCodeTwo) {
  for (const std::string arguments :
       {"--settings ''", "--scene ''", "--data-dir ''", "--safe-area nan,0,720,1200",
        "--safe-area 0,0,inf,1280", "--safe-area 0,0,800,1280"}) {
    SCOPED_TRACE(arguments);
    const Outcome outcome = Run(arguments);
    EXPECT_EQ(outcome.code, 2);
    ExpectOneLine(outcome, "bad value for");
  }
}

TEST_F(ProgramRun, ScenesThatCannotBeUsedEndWithOneLineAndCodeOne) {
  std::string deep;  // 15,000 objects, each the only child of the one before
  for (int i = 0; i < 15000; ++i)
    deep += R"({"name": "n", "children": [)";
  for (int i = 0; i < 15000; ++i)
    deep += "]}";
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {R"({"objects": [{"name": 12}]})", "an object's 'name' must be a text"},
      {R"({"objects": [{"name": "A", "transform": {"localPosition": [0, 1e400, 0]}}]})",
       "not valid JSON"},
      {R"({"objects": [{"name": "A", "template": ")" + std::string(300, 't') + R"("}]})",
       "File name too long"},
      {R"({"objects": [)" + deep + "]}", "nest deeper than 256 levels"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 100));
    const auto scene = Write("bad.scene.json", c.text);
    const Outcome outcome = Run("--frames 1 --scene " + scene.string());
    EXPECT_EQ(outcome.code, 1);
    ExpectOneLine(outcome, c.message);
  }
}

TEST_F(ProgramRun, AutoplayWithoutAGameStops) {
  const Outcome outcome = Run("--autoplay --scene Sample");
  EXPECT_EQ(outcome.code, 1);
  ExpectOneLine(outcome, "--autoplay found no game to play in the scene 'Sample'");
}

TEST_F(ProgramRun, AScreenshotThatCannotBeWrittenFails) {
  const Outcome outcome = Run("--frames 2 --scene Sample --screenshot /dev/full");
  EXPECT_EQ(outcome.code, 1);
  ExpectOneLine(outcome, "cannot write the screenshot /dev/full: No space left on device");
}

// The dump of the game scene, after its first seconds of play, is a scene file the program opens.
TEST_F(ProgramRun, TheGameSceneDumpedLoadsAgain) {
  const auto dump = folder() / "game-dump.scene.json";
  ASSERT_EQ(Run("--scene Game --frames 120 --dump-scene", dump).code, 0);
  const Outcome reloaded = Run("--frames 2 --scene " + dump.string());
  EXPECT_EQ(reloaded.code, 0) << reloaded.errors;
  EXPECT_EQ(reloaded.errors.find("error"), std::string::npos) << reloaded.errors;
}

// Another instance holds the data folder: this one says so and leaves the folder's data alone.
TEST_F(ProgramRun, DataFolderInUseEndsWithOneLineAndCodeOne) {
  std::filesystem::create_directories(folder() / "data");
  const int held = ::open((folder() / "data" / "instance.lock").c_str(), O_RDONLY | O_CREAT, 0600);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const Outcome outcome = Run("--frames 1");
  ::close(held);
  EXPECT_EQ(outcome.code, 1);
  ExpectOneLine(outcome, "is in use by another instance");
  EXPECT_FALSE(std::filesystem::exists(folder() / "data" / "preferences.bin"));
  EXPECT_EQ(Run("--frames 1").code, 0);
}

// The simulation plays in scratch folders of its own, so a game open on the folder does not
// stop it.
TEST_F(ProgramRun, SimulationRunsBesideAGameOnTheSameFolder) {
  std::filesystem::create_directories(folder() / "data");
  const int held = ::open((folder() / "data" / "instance.lock").c_str(), O_RDONLY | O_CREAT, 0600);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const Outcome outcome = Run("--simulate 1 --seed 2");
  ::close(held);
  EXPECT_EQ(outcome.code, 0) << outcome.errors;
  EXPECT_FALSE(std::filesystem::exists(folder() / "data" / "preferences.bin"));
}

}  // namespace

namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST_F(ProgramRun, ARecordedGameReplaysToTheSameScoreAndDigest) {
  const auto replay = folder() / "game.replay";
  ASSERT_EQ(Run("--scene Game --autoplay --turns 6 --seed 5 --record " + replay.string()).code, 0);
  ASSERT_EQ(Run("--replay " + replay.string(), folder() / "out.txt").code, 0);
  const std::string printed = ReadAll(folder() / "out.txt");
  EXPECT_NE(printed.find("(as recorded)"), std::string::npos) << printed;
  // The end line holds what the replay printed.
  const std::string recorded = ReadAll(replay);
  const auto digest = printed.substr(printed.find("digest ") + 7, 16);
  EXPECT_NE(recorded.find("\"digest\":\"" + digest + "\""), std::string::npos) << recorded;
}

TEST_F(ProgramRun, AGameRecordedInAWindowFittedToTheDisplayReplaysHeadlessAlike) {
  const auto replay = folder() / "window.replay";
  const Outcome windowed = Run(
      "--scene Game --autoplay --turns 1 --seed 5 --record " + replay.string(), "/dev/null", false);
  if (windowed.code != 0 && !std::filesystem::exists(replay)) {
    GTEST_SKIP() << "no SDL video driver could open a window here: " << windowed.errors;
  }
  ASSERT_EQ(windowed.code, 0) << windowed.errors;
  // A window paces at the display's rate, so one turn: time enough to show where the taps fell.
  ASSERT_EQ(Run("--replay " + replay.string(), folder() / "out.txt").code, 0);
  const std::string printed = ReadAll(folder() / "out.txt");
  EXPECT_NE(printed.find("(as recorded)"), std::string::npos) << printed;
}

TEST_F(ProgramRun, AReplayThatPlaysDifferentlyOrDoesNotFitEndsWithCodeOne) {
  const auto replay = folder() / "game.replay";
  ASSERT_EQ(Run("--scene Game --autoplay --turns 2 --seed 5 --record " + replay.string()).code, 0);
  std::string text = ReadAll(replay);
  // Another seed plays another game from the same taps.
  const auto seed = text.find("\"seed\":5");
  ASSERT_NE(seed, std::string::npos);
  text.replace(seed, 8, "\"seed\":6");
  const auto reseeded = Write("reseeded.replay", text);
  EXPECT_EQ(Run("--replay " + reseeded.string()).code, 1);
  const auto truncated = Write("cut.replay", text.substr(0, text.rfind("{\"digest")));
  const Outcome cut = Run("--replay " + truncated.string());
  EXPECT_EQ(cut.code, 1);
  ExpectOneLine(cut, "no end line");
}

TEST_F(ProgramRun, ADailyGameIsTheSameOnEveryRunAndDiffersFromTheNextDay) {
  const auto game = [&](const std::string& date, const char* name) {
    // Each run in a fresh data folder of its own: a stored best would show in the lines.
    const std::string data = (folder() / (std::string(name) + "-data")).string();
    EXPECT_EQ(Run("--scene Game --autoplay --turns 8 --data-dir " + data + " --daily " + date,
                  folder() / name)
                  .code,
              0);
    return ReadAll(folder() / name);
  };
  const std::string first = game("2026-12-24", "a.txt");
  EXPECT_EQ(first, game("2026-12-24", "b.txt"));
  EXPECT_NE(first, game("2026-12-25", "c.txt"));
}
