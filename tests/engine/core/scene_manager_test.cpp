/*
 * Checks loading, activating and searching scenes through the engine's scene manager. The fixture
 * writes two small scene files, One and Two, whose Recorder components log their hooks. Tests load
 * them by name, then look at the active scene, at which objects survived and at the log. Before
 * the first load the active scene is the one named Untitled. A load asked for between steps takes
 * effect at once, while one asked for inside a hook waits for the next frame.
 */
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/scene_manager.h"
#include "engine/core/startup_hooks.h"
#include "tests/support/engine_fixture.h"

using testing_support::HookLog;
using testing_support::Recorder;

namespace {

class Scenes : public testing_support::EngineTest {
 protected:
  Scenes() {
    // One holds an active and an inactive Recorder, so a search can be shown to skip the second,
    // and only the active object carries a tag.
    WriteAsset("scenes/One.scene.json", R"({"objects": [
      {"name": "first", "tag": "Player", "components": [{"type": "Recorder", "label": "one"}]},
      {"name": "sleeping", "active": false, "components": [{"type": "Recorder"}]}]})");
    WriteAsset("scenes/Two.scene.json", R"({"objects": [
      {"name": "second", "components": [{"type": "Recorder", "label": "two"}]}]})");
  }
  engine::SceneManager& scenes() { return engine().scenes(); }
};

}  // namespace

TEST_F(Scenes, LoadReplacesLoadedScenesAndKeepsTheKeptScene) {
  engine::SceneObject* kept = scene().CreateObject("kept");
  kept->AddComponent<Recorder>();
  scenes().KeepAcrossLoads(*kept);
  engine::Ref<engine::SceneObject> keptHandle(kept);

  ASSERT_TRUE(scenes().LoadScene("One"));
  EXPECT_EQ(scenes().activeScene().name(), "One");
  ASSERT_TRUE(scenes().LoadScene("Two"));
  EXPECT_EQ(scenes().activeScene().name(), "Two");
  EXPECT_EQ(scenes().activeScene().FindRoot("first"), nullptr);
  EXPECT_TRUE(keptHandle.Exists());
  // The object itself was moved into the kept scene, not copied, so the old pointer still refers
  // to it.
  EXPECT_EQ(kept->scene(), &scenes().keptScene());
  EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "kept.OnDestroy"), 0);
  EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "first.OnDestroy"), 1);
}

TEST_F(Scenes, OnlyObjectsFlaggedKeptSurviveLoads) {
  using engine::ObjectFlags;
  // Only the kept flag carries an object over a load. The combined value survives because it
  // includes that flag, while being hidden or unsaved alone does not help.
  const struct {
    const char* name;
    ObjectFlags flags;
    bool survives;
  } cases[] = {{"kept", ObjectFlags::KeptAcrossLoads, true},
               {"host", ObjectFlags::HiddenKeptNotSaved, true},
               {"unsaved", ObjectFlags::NotSaved, false},
               {"hidden", ObjectFlags::Hidden, false}};
  std::vector<engine::Ref<engine::SceneObject>> handles;
  for (const auto& c : cases) {
    engine::SceneObject* object = scene().CreateObject(c.name);
    // Setting the flag directly is enough, without KeepAcrossLoads: after the load the object is
    // found in the kept scene.
    object->flags = c.flags;
    handles.emplace_back(object);
  }
  ASSERT_TRUE(scenes().LoadScene("One"));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(handles[i].Exists(), cases[i].survives) << cases[i].name;
    if (cases[i].survives) {
      EXPECT_EQ(handles[i]->scene(), &scenes().keptScene()) << cases[i].name;
    }
  }
}

TEST_F(Scenes, BackgroundLoadWaitsForPermissionThenReportsDone) {
  auto load = scenes().LoadSceneAsync("One");
  // Set before any step, so the load can get ready but not switch scenes. Until it may, isDone
  // stays false and the old scene stays active.
  load->allowSceneActivation = false;
  Step(5);
  EXPECT_FALSE(load->isDone());
  EXPECT_TRUE(load->waitsForActivation());
  EXPECT_EQ(scenes().activeScene().name(), "Untitled");
  load->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(scenes().activeScene().name(), "One");
}

TEST_F(Scenes, FindSkipsInactiveObjectsAndFindsByTag) {
  ASSERT_TRUE(scenes().LoadScene("One"));
  const auto all = scenes().FindObjectsOfType(Recorder::StaticType());
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]->name(), "first");
  // The label comes from the scene file, so this also shows that the component's own field was
  // read.
  EXPECT_EQ(scenes().FindFirstObjectOfType<Recorder>()->label, "one");
  const auto tagged = scenes().FindObjectsWithTag("Player");
  ASSERT_EQ(tagged.size(), 1u);
  EXPECT_EQ(tagged[0]->name, "first");
}

TEST_F(Scenes, StartupHooksRunOnceAfterTheFirstLoad) {
  // Static because the registered lambda captures nothing and may outlive this test's locals.
  static int runs = 0;
  // A static initialiser runs once per process, so repeating the test does not register the hook
  // again. The comma expression only supplies the value for the bool.
  [[maybe_unused]] static const bool registered =
      (engine::StartupHooks::Register("count", [] { ++runs; }), true);
  const int before = runs;
  Step();
  // Stepping alone does not run the hook. The first load does, and the second does not run it
  // again.
  EXPECT_EQ(runs, before);
  ASSERT_TRUE(scenes().LoadScene("One"));
  ASSERT_TRUE(scenes().LoadScene("Two"));
  EXPECT_EQ(runs, before + 1);
}

TEST_F(Scenes, BrokenSceneIsRefusedAndCurrentSceneStays) {
  ASSERT_TRUE(scenes().LoadScene("One"));
  WriteAsset("scenes/Broken.scene.json", "{ not json");
  engine::ScopedLogCapture log;
  EXPECT_FALSE(scenes().LoadScene("Broken"));
  // The current scene is given up only after the new one has been read successfully.
  EXPECT_EQ(scenes().activeScene().name(), "One");
  EXPECT_NE(scenes().lastError().find("Broken.scene.json"), std::string::npos);
}

// The start reads its first scene on another thread while the window opens: the prepared scene
// runs nothing until it is activated, and then runs as a loaded one.
TEST_F(Scenes, APreparedSceneRunsNothingUntilActivated) {
  std::unique_ptr<engine::Scene> prepared;
  // Joined at once, so `prepared` is written before it is read below, and this thread does not use
  // the manager meanwhile.
  std::thread([&] { prepared = scenes().Prepare("One"); }).join();
  ASSERT_TRUE(prepared);
  EXPECT_THAT(HookLog(), testing::IsEmpty());
  EXPECT_EQ(scenes().activeScene().name(), "Untitled");

  scenes().Activate(std::move(prepared));
  EXPECT_EQ(scenes().activeScene().name(), "One");
  // Activation runs create and enable immediately, while the first-frame hook waits for the step
  // below. The inactive object in the file logs nothing.
  EXPECT_THAT(HookLog(), testing::ElementsAre("first.OnCreate", "first.OnEnable"));
  Step();
  EXPECT_THAT(HookLog(), testing::Contains("first.OnFirstFrame"));

  engine::ScopedLogCapture log;
  // A failed Prepare returns null, logs a single error and leaves the active scene as it was.
  EXPECT_EQ(scenes().Prepare("Missing"), nullptr);
  EXPECT_NE(scenes().lastError().find("Missing.scene.json"), std::string::npos);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(scenes().activeScene().name(), "One");
}

TEST_F(Scenes, LoadRequestedInsideAHookHappensNextFrame) {
  Recorder* loader = AddTo("loader");
  loader->onFrame = [&](Recorder&) {
    // Replacing the scene right here would destroy the loader while its own hook is running, so
    // the request is held: Untitled is still active after this step and gone after the next.
    if (scenes().activeScene().name() == "Untitled") scenes().LoadScene("Two");
  };
  Step();
  EXPECT_EQ(scenes().activeScene().name(), "Untitled");
  Step();
  EXPECT_EQ(scenes().activeScene().name(), "Two");
}

TEST_F(Scenes, AKeptSearchSeesEveryChangeToTheScenes) {
  engine::SceneObject* parent = scene().CreateObject("parent");
  engine::SceneObject* child = scene().CreateObject("child");
  Recorder* first = child->AddComponent<Recorder>();
  // Run before the first change and after each one, so that a stored result which missed a change
  // would show up as a wrong list.
  const auto found = [&] {
    std::vector<std::string> names;
    for (engine::Component* component : scenes().ObjectsOfType(Recorder::StaticType()))
      names.push_back(component->sceneObject().name);
    return names;
  };
  const auto& type = Recorder::StaticType();
  using Names = std::vector<std::string>;
  EXPECT_EQ(found(), Names{"child"});
  // The cases build on one another and must keep their order: each list is what holds after all
  // changes so far. Putting the child under the inactive parent, for example, empties the result,
  // and activating the parent brings both back. A component asked to be destroyed drops out at
  // once, without a step.
  const struct {
    const char* change;
    std::function<void()> apply;
    Names expected;
  } cases[] = {
      {"a component added", [&] { parent->AddComponent<Recorder>(); }, {"parent", "child"}},
      {"an object deactivated", [&] { parent->SetActive(false); }, {"child"}},
      {"a parent set", [&] { child->transform().SetParent(&parent->transform()); }, {}},
      {"an object activated", [&] { parent->SetActive(true); }, {"parent", "child"}},
      {"a destruction asked for", [&] { engine::Destroy(first); }, {"parent"}},
      {"an object made",
       [&] { scene().CreateObject("late")->AddComponent<Recorder>(); },
       {"parent", "late"}},
  };
  for (const auto& c : cases) {
    c.apply();
    EXPECT_EQ(found(), c.expected) << c.change;
    // Compares the stored search with a direct one, so the two cannot drift apart in how many
    // components they count.
    EXPECT_EQ(found().size(), scenes().FindObjectsOfType(type).size()) << c.change;
  }
}
