// Every committed scene loads, dumps, loads from its dump and dumps the same again: a dump says
// all a scene holds, in words the loader reads, references into templates included.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/boot.h"
#include "engine/core/scene.h"
#include "engine/data/scene_dump.h"
#include "engine/data/scene_file.h"
#include "tests/support/temp_folder.h"

namespace {

std::vector<std::filesystem::path> CommittedScenes() {
  std::vector<std::filesystem::path> scenes;
  for (const auto& item : std::filesystem::directory_iterator("assets/scenes")) {
    if (item.path().string().ends_with(".scene.json")) scenes.push_back(item.path());
  }
  std::sort(scenes.begin(), scenes.end());
  return scenes;
}

class SceneRoundTrip : public ::testing::TestWithParam<std::filesystem::path> {
 protected:
  SceneRoundTrip() {
    BootOptions boot;
    boot.dataFolder = data_.Path();
    boot.scene = "Sample";
    std::string error;
    world_ = Boot(boot, error);
    EXPECT_NE(world_, nullptr) << error;
  }
  ~SceneRoundTrip() override { world_.reset(); }  // before its data folder goes

  testing_support::TempFolder data_;
  std::unique_ptr<World> world_;
};

TEST_P(SceneRoundTrip, LoadsFromItsDumpAndDumpsTheSame) {
  ASSERT_NE(world_, nullptr);
  const std::string first = engine::DumpScene(*engine::LoadSceneFile(GetParam())).dump(1);
  const auto copy = data_.Path() / "copy.scene.json";
  std::ofstream(copy) << first;
  std::unique_ptr<engine::Scene> reloaded;
  ASSERT_NO_THROW(reloaded = engine::LoadSceneFile(copy));
  std::filesystem::remove(copy);
  const std::string second = engine::DumpScene(*reloaded).dump(1);
  // The first line that differs, with its neighbours, says more than two whole dumps.
  const auto [a, b] = std::mismatch(first.begin(), first.end(), second.begin(), second.end());
  const auto from =
      static_cast<std::ptrdiff_t>(std::max<std::size_t>(a - first.begin(), 200) - 200);
  EXPECT_EQ(first.substr(from, 400), second.substr(from, 400));
}

INSTANTIATE_TEST_SUITE_P(Committed, SceneRoundTrip, ::testing::ValuesIn(CommittedScenes()),
                         [](const auto& scene) {
                           std::string name = scene.param.filename().string();
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
