/*
 * Feeds argument lists to CommandLine::Parse, which fills the CommandLine it is given and returns
 * an optional error text. Lists that should pass expect no error and then read the fields; lists
 * that should be refused expect an error text and leave the fields unread. Parsing happens in this
 * process, and each list gets a new CommandLine, so no value carries over from one to the next.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"

TEST(CommandLine, AcceptsEveryOption) {
  CommandLine line;
  // Flags with and without a value are mixed, so a bare flag that swallowed the next word, such as
  // --dump-scene taking --renderer, would upset what follows.
  const auto error = CommandLine::Parse(
      {"--headless", "--frames",   "120",         "--seed",       "42",           "--scene",
       "Game",       "--settings", "s.json",      "--data-dir",   "/tmp/d",       "--dump-scene",
       "--renderer", "gpu",        "--safe-area", "0,0,720,1200", "--screenshot", "a.png",
       "--autoplay", "--turns",    "500"},
      line);
  ASSERT_FALSE(error) << *error;
  EXPECT_TRUE(line.headless);
  EXPECT_FALSE(line.composeEveryFrame);
  EXPECT_EQ(line.frames, 120);
  EXPECT_EQ(line.seed, 42u);
  EXPECT_EQ(line.scene, "Game");
  EXPECT_EQ(line.renderer, "gpu");
  ASSERT_TRUE(line.safeArea);
  // The numbers are x, y, width and height, so w holds the height, 1200.
  EXPECT_EQ(line.safeArea->w, 1200.f);
  EXPECT_TRUE(line.dumpScene);
  EXPECT_TRUE(line.autoplay);
  EXPECT_EQ(line.turns, 500);
}

TEST(CommandLine, ComposingEveryFrameIsAskedFor) {
  CommandLine line;
  ASSERT_FALSE(CommandLine::Parse({"--headless", "--compose-every-frame"}, line));
  EXPECT_TRUE(line.composeEveryFrame);
}

TEST(CommandLine, AutoplayAloneTakesTheDefaultTurns) {
  CommandLine line;
  ASSERT_FALSE(CommandLine::Parse({"--autoplay"}, line));
  EXPECT_EQ(line.turns, CommandLine::kAutoplayTurns);
}

TEST(CommandLine, RefusesUnknownFlagsAndBadValues) {
  // Without --window the area must fit 720 by 1280: 100 + 700 = 800 is too wide and 100 + 1200 =
  // 1300 too tall. Some entries are well formed but clash or lack a partner, such as --turns
  // without --autoplay.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"--frames"},
      {"--frames", "-1"},
      {"--frames", "12x"},
      {"--seed", "abc"},
      {"--renderer", "vulkan"},
      {"--safe-area", "1,2,3"},
      {"--safe-area", "0,0,-5,10"},
      {"--safe-area", "nan,0,720,1200"},
      {"--safe-area", "0,0,inf,1200"},
      {"--safe-area", "0,0,720,-inf"},
      {"--safe-area", "0,0,721,1200"},
      {"--safe-area", "100,0,700,1200"},
      {"--safe-area", "0,100,720,1200"},
      {"--safe-area", "0,0,720,1e30"},
      {"--settings", ""},
      {"--scene", ""},
      {"--data-dir", ""},
      {"--screenshot", ""},
      {"extra"},
      {"--autoplay", "--turns", "0"},
      {"--autoplay", "--turns", "ten"},
      {"--autoplay", "--turns"},
      {"--turns", "5"},
      {"--daily", "2026-02-30"},
      {"--daily", "today"},
      {"--daily", "2026-12-24", "--seed", "4"},
      {"--record", ""},
      {"--replay", "a.replay", "--seed", "4"},
      {"--replay", "a.replay", "--autoplay"},
      {"--window", "1080"},
      {"--window", "1080x"},
      {"--window", "8x2400"},
      {"--window", "1080x2400", "--safe-area", "0,0,1080,2401"},
  };
  for (const auto& args : cases) {
    CommandLine line;
    const auto error = CommandLine::Parse(args, line);
    ASSERT_TRUE(error) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    EXPECT_EQ(error->find('\n'), std::string::npos);  // one line
  }
}

TEST(CommandLine, ASafeAreaMayCoverTheWholeWindow) {
  CommandLine line;
  // Touching the window's edges is allowed; a width of 721 is refused above.
  ASSERT_FALSE(CommandLine::Parse({"--safe-area", "0,0,720,1280"}, line));
  EXPECT_EQ(*line.safeArea, glm::vec4(0, 0, 720, 1280));
}

TEST(CommandLine, ASafeAreaIsMeasuredInTheGivenWindowWhicheverComesFirst) {
  // A height of 2320 fits 2400 but not the default 1280, so checking the area before --window is
  // read would fail the second order.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--window", "1080x2400", "--safe-area", "0,0,1080,2320"},
        std::vector<std::string>{"--safe-area", "0,0,1080,2320", "--window", "1080x2400"}}) {
    CommandLine line;
    const auto error = CommandLine::Parse(args, line);
    ASSERT_FALSE(error) << *error;
    EXPECT_EQ(line.window, glm::ivec2(1080, 2400));
    EXPECT_EQ(*line.safeArea, glm::vec4(0, 0, 1080, 2320));
  }
}
