// The program itself, run as a user would: it draws the gallery without a physical display
// and writes a screenshot that shows the scene.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

// Runs the program through the shell and waits for it. The result is its exit code, or -1 when the
// shell did not exit normally, which no real exit code equals. The arguments are pasted in
// unquoted, so a path with a space would split.
int RunProgram(const std::string& arguments) {
  const std::string command = std::string(SHELLGAME_BINARY) + " " + arguments + " 2>/dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// Windowed (SDL's dummy or offscreen video driver) and headless (drawn off screen), the same
// gallery picture.
class GalleryScreenshot : public ::testing::TestWithParam<const char*> {};

TEST_P(GalleryScreenshot, ShowsTheScene) {
  const std::string mode = GetParam();
  const testing_support::TempFolder folder;
  const auto png = folder.Path() / "gallery.png";
  const auto data = folder.Path() / "data";
  const int code = RunProgram((mode == "headless" ? "--headless " : "") +
                              std::string("--scene Gallery --frames 20 --screenshot ") +
                              png.string() + " --data-dir " + data.string());
  // Skips just when a windowed run failed before leaving a picture. A headless failure, or a
  // failure after the file appeared, still reaches the assertion below.
  if (code != 0 && !std::filesystem::exists(png) && mode == "windowed") {
    GTEST_SKIP() << "no SDL video driver could open a window here (exit code " << code << ")";
  }
  ASSERT_EQ(code, 0);
  SDL_Surface* loaded = IMG_Load(png.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, which the p[0] to
  // p[2] reads below rely on. The result is a new surface, so the loaded one can be freed at once.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  // A window is fitted to the display, so only its portrait shape is known.
  EXPECT_NEAR(static_cast<double>(rgba->w) / rgba->h, 720.0 / 1280.0, 0.02);

  std::set<std::uint32_t> colours;
  int yellowTitle = 0;
  // Every second row and column is sampled, about a quarter of the pixels.
  for (int y = 0; y < rgba->h; y += 2) {
    // The pitch is a row's length in bytes and may exceed width times 4, so rows are stepped by
    // it.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; x += 2) {
      const std::uint8_t* p = row + x * 4;
      // Packs the colour without its alpha: 255, 200, 0 becomes 0xFFC800.
      colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
      // Strong red and green with little blue counts as yellow, in the top eighth alone: rows
      // under 160 of 1280.
      if (y < rgba->h / 8 && p[0] > 200 && p[1] > 200 && p[2] < 80) ++yellowTitle;
    }
  }
  SDL_FreeSurface(rgba);
  EXPECT_GT(colours.size(), 200u) << "a blank or flat picture";
  EXPECT_GT(yellowTitle, 20) << "the title's yellow <color> run";
}

INSTANTIATE_TEST_SUITE_P(Program, GalleryScreenshot, ::testing::Values("windowed", "headless"),
                         [](const auto& test) { return std::string(test.param); });

// Exit code 2 stands for a bad option and 1 for a scene that cannot be used, here one with an
// unknown component type.
TEST(Program, HeadlessRunsAndRefusesBadInput) {
  const testing_support::TempFolder folder;
  const auto data = folder.Path() / "data";
  EXPECT_EQ(RunProgram("--headless --frames 120 --scene Sample --data-dir " + data.string()), 0);
  EXPECT_EQ(RunProgram("--headless --no-such-flag"), 2);
  EXPECT_EQ(RunProgram("--headless --frames -3"), 2);
  const auto broken = folder.Path() / "broken.scene.json";
  std::system(
      ("echo '{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Nope\"}]}]}' > " +
       broken.string())
          .c_str());
  EXPECT_EQ(RunProgram("--headless --scene " + broken.string() + " --data-dir " + data.string()),
            1);
}
