// Unloading the assets nothing running refers to any more.
#include "engine/data/unused_assets.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/data/asset_database.h"
#include "engine/render/texture.h"
#include "tests/support/engine_fixture.h"

namespace {

using testing_support::Recorder;

// Templates "Lone" and "Chain", which refers to "Link"; scene "Both" refers to Lone and Chain,
// scene "One" to Chain only. A texture added in code stays whatever happens.
class UnusedAssets : public testing_support::EngineTest {
 protected:
  UnusedAssets() {
    for (const char* name : {"Lone", "Link"}) {
      WriteAsset(
          std::string("templates/") + name + ".template.json",
          std::string(R"({"name": ")") + name + R"(", "components": [{"type": "Recorder"}]})");
    }
    WriteAsset("templates/Chain.template.json", R"({"name": "Chain", "components": [
      {"type": "Recorder", "target": "asset:templates/Link"}]})");
    WriteAsset("scenes/Both.scene.json", R"({"name": "Both", "objects": [
      {"name": "Holder", "components": [{"type": "Recorder",
        "targets": ["asset:templates/Lone", "asset:templates/Chain"]}]}]})");
    WriteAsset("scenes/One.scene.json", R"({"name": "One", "objects": [
      {"name": "Holder", "components": [{"type": "Recorder",
        "peer": "asset:templates/Chain"}]}]})");
    engine().assets().Add("textures/made", std::make_unique<engine::Texture>(2, 2));
  }
  bool Loaded(const char* path) { return engine().assets().IsLoaded(path); }
};

TEST_F(UnusedAssets, GoOnceNoRunningSceneReachesThemAndComeBackWhenAskedFor) {
  ASSERT_TRUE(engine().scenes().LoadScene("Both"));
  EXPECT_EQ(engine::UnloadUnusedAssets(engine()), 0);
  EXPECT_TRUE(Loaded("templates/Lone"));

  ASSERT_TRUE(engine().scenes().LoadScene("One"));
  EXPECT_EQ(engine::UnloadUnusedAssets(engine()), 1);
  EXPECT_FALSE(Loaded("templates/Lone"));
  EXPECT_TRUE(Loaded("templates/Chain"));  // through a component of it
  EXPECT_TRUE(Loaded("templates/Link"));   // through Chain
  EXPECT_TRUE(Loaded("textures/made"));

  EXPECT_NE(engine().assets().Load("templates/Lone"), nullptr);
}

TEST_F(UnusedAssets, ObjectsKeptAcrossLoadsKeepWhatTheyReferTo) {
  ASSERT_TRUE(engine().scenes().LoadScene("Both"));
  engine().scenes().KeepAcrossLoads(*scene().FindRoot("Holder"));
  ASSERT_TRUE(engine().scenes().LoadScene("One"));
  EXPECT_EQ(engine::UnloadUnusedAssets(engine()), 0);
  EXPECT_TRUE(Loaded("templates/Lone"));
}

}  // namespace
