/*
 * Exercises a cache keyed by path that sits in front of the engine's asset database. Load fetches
 * a template and stores it on success, LoadFromCache only looks up what is stored, and Unload
 * drops the path without dropping the asset. The tests write the template files they need, then
 * play these calls against each other.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/data/asset_database.h"
#include "presentation/pool/resources_manager.h"
#include "tests/support/engine_fixture.h"

namespace {

class ResourceCache : public testing_support::EngineTest {
 protected:
  // The cache is static and would outlive a test, so it is emptied before the body and again
  // afterwards, while the base fixture's engine still exists.
  ResourceCache() { ResourcesManager::UnloadAll(); }
  ~ResourceCache() override { ResourcesManager::UnloadAll(); }

  void WriteCup() {
    WriteAsset("templates/Cup.template.json",
               R"({"name": "Cup", "components": [{"type": "Recorder", "count": 3}]})");
  }
};

using testing_support::Recorder;

}  // namespace

TEST_F(ResourceCache, AMissingResourceAnswersNoneSilentlyAndIsTriedAgainLater) {
  engine::ScopedLogCapture logs;
  EXPECT_EQ(ResourcesManager::Load<Recorder>("templates/Cup"), nullptr);
  EXPECT_TRUE(ResourcesManager::cache.empty());
  EXPECT_TRUE(logs.Text().empty());

  WriteCup();
  Recorder* loaded = ResourcesManager::Load<Recorder>("templates/Cup");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->count, 3);
  EXPECT_EQ(ResourcesManager::LoadFromCache<Recorder>("templates/Cup"), loaded);
  // One cached path answers for the component and for the object that owns it.
  EXPECT_EQ(ResourcesManager::LoadFromCache<engine::SceneObject>("templates/Cup"),
            &loaded->sceneObject());
}

TEST_F(ResourceCache, ATemplateWithoutTheComponentIsNotCached) {
  WriteAsset("templates/Plain.template.json", R"({"name": "Plain"})");
  EXPECT_EQ(ResourcesManager::Load<Recorder>("templates/Plain"), nullptr);
  EXPECT_FALSE(ResourcesManager::cache.contains("templates/Plain"));
  // Only the requested type was refused: the same path loads when the object itself is wanted.
  EXPECT_NE(ResourcesManager::Load<engine::SceneObject>("templates/Plain"), nullptr);
}

TEST_F(ResourceCache, UnloadForgetsThePathAndLoadFetchesItAgain) {
  WriteCup();
  Recorder* loaded = ResourcesManager::Load<Recorder>("templates/Cup");
  ResourcesManager::Unload("templates/Cup");
  ResourcesManager::Unload("templates/Never");
  EXPECT_EQ(ResourcesManager::LoadFromCache<Recorder>("templates/Cup"), nullptr);
  EXPECT_EQ(ResourcesManager::Load<Recorder>("templates/Cup"), loaded);  // still loaded
  EXPECT_TRUE(ResourcesManager::cache.contains("templates/Cup"));
}

TEST_F(ResourceCache, AStaleEntryIsReportedMissingAndReplacedOnLoad) {
  WriteCup();
  ASSERT_NE(ResourcesManager::Load<Recorder>("templates/Cup"), nullptr);
  // Dropping the asset directly in the database leaves the cache holding a path whose target is
  // gone.
  engine().assets().Unload("templates/Cup");
  EXPECT_EQ(ResourcesManager::LoadFromCache<Recorder>("templates/Cup"), nullptr);
  Recorder* second = ResourcesManager::Load<Recorder>("templates/Cup");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(ResourcesManager::LoadFromCache<Recorder>("templates/Cup"), second);
}
