// The program away from the source folder: installed under a prefix, and from a copy of the
// build folder, it finds its assets and config beside its own binary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class ProgramElsewhere : public ::testing::Test {
 protected:
  static int Run(const std::string& command) {
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Runs `binary` headless for a few frames of `scene`, from another working folder.
  int Play(const fs::path& binary, const std::string& scene) {
    return Run("cd " + root_.Path().string() + " && " + binary.string() +
               " --headless --frames 5 --scene " + scene + " --data-dir " +
               (root_.Path() / "data").string());
  }

  testing_support::TempFolder root_;
};

TEST_F(ProgramElsewhere, RunsFromAnInstalledPrefixWithThePrefixsFiles) {
  const fs::path prefix = root_.Path() / "prefix";
  ASSERT_EQ(Run(std::string(SHELLGAME_CMAKE) + " --install " + SHELLGAME_BUILD_DIR + " --prefix " +
                prefix.string()),
            0);
  const fs::path binary = prefix / "bin" / "shellgame";
  ASSERT_TRUE(fs::exists(binary));
  EXPECT_EQ(Play(binary, "Game"), 0);

  // A scene taken out of the prefix is missing for the installed program.
  fs::remove(prefix / "share" / "shellgame" / "assets" / "scenes" / "Sample.scene.json");
  EXPECT_EQ(Play(binary, "Sample"), 1);
}

TEST_F(ProgramElsewhere, RunsFromACopyOfTheBuildFolder) {
  const fs::path build = SHELLGAME_BUILD_DIR;
  const fs::path moved = root_.Path() / "moved-build";
  const fs::path binary = fs::path(SHELLGAME_BINARY);
  fs::create_directories(moved / "app");
  fs::copy_file(binary, moved / "app" / binary.filename());
  fs::copy(build / "share", moved / "share", fs::copy_options::recursive);
  EXPECT_EQ(Play(moved / "app" / binary.filename(), "Game"), 0);

  fs::remove_all(moved / "share" / "shellgame" / "config");
  EXPECT_EQ(Play(moved / "app" / binary.filename(), "Game"), 1);
}

}  // namespace
