/*
 * Checks when the engine calls a behaviour's hooks as objects are created, switched on and off,
 * paused, destroyed or made to throw. The tests attach a Recorder to an object, advance the engine
 * with Step, and compare the order or the count of the "object.hook" lines in HookLog(). That log
 * keeps growing across steps, so a test interested in one phase clears it first. Lambdas placed in
 * a Recorder's onFrame change the scene in the middle of a frame pass. Some tests also look at the
 * engine's behaviour lists and its systems directly.
 */
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/behaviour.h"
#include "tests/support/engine_fixture.h"

using ::testing::ElementsAre;
using testing_support::HookLog;
using testing_support::Recorder;

class Lifecycle : public testing_support::EngineTest {};

TEST_F(Lifecycle, HooksRunInFrameOrder) {
  AddTo("a");
  EXPECT_THAT(HookLog(), ElementsAre("a.OnCreate", "a.OnEnable"));
  // Create and enable already ran inside AddTo, before any step, so clearing here leaves only the
  // per-frame hooks to compare.
  HookLog().clear();
  Step(2);
  // Two steps give five entries: the first-frame hook runs once, ahead of the first frame hook,
  // and the second step adds only the frame and late pair.
  EXPECT_THAT(HookLog(), ElementsAre("a.OnFirstFrame", "a.OnFrame", "a.OnLateFrame", "a.OnFrame",
                                     "a.OnLateFrame"));
}

TEST_F(Lifecycle, InactiveObjectWaitsForActivation) {
  engine::SceneObject* object = scene().CreateObject("a");
  // Switched off before the component is added, so that OnCreate itself is held back until
  // activation and does not run from AddComponent.
  object->SetActive(false);
  object->AddComponent<Recorder>();
  Step();
  EXPECT_TRUE(HookLog().empty());
  object->SetActive(true);
  EXPECT_THAT(HookLog(), ElementsAre("a.OnCreate", "a.OnEnable"));
}

TEST_F(Lifecycle, DeactivatingParentDisablesChildrenAndReactivationSkipsCreate) {
  engine::SceneObject* parent = scene().CreateObject("p");
  engine::SceneObject* child = scene().CreateObject("c");
  child->transform().SetParent(&parent->transform());
  child->AddComponent<Recorder>();
  Step();
  HookLog().clear();

  parent->SetActive(false);
  // activeSelf is the child's own flag and stays true; activeInHierarchy also takes in the parent,
  // and the child's hooks follow that one.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  Step();
  parent->SetActive(true);
  Step();
  // The step taken while the parent was off adds nothing. OnCreate and OnFirstFrame had both run
  // before the log was cleared, and neither repeats on reactivation.
  EXPECT_THAT(HookLog(), ElementsAre("c.OnDisable", "c.OnEnable", "c.OnFrame", "c.OnLateFrame"));
}

TEST_F(Lifecycle, DestroyDuringFrameTakesEffectAtItsEnd) {
  Recorder* victim = AddTo("victim");
  // The handle can still be asked whether its target exists after the destruction, which the raw
  // pointer cannot.
  engine::Ref<Recorder> handle(victim);
  Recorder* killer = AddTo("killer");
  killer->onFrame = [&](Recorder&) {
    if (handle) {
      engine::Destroy(&handle->sceneObject());
      EXPECT_TRUE(handle.Exists());  // still there until the frame ends
    }
  };
  Step();
  EXPECT_FALSE(handle.Exists());
  // A superset match, because the log also holds the create, enable and frame lines of both
  // objects.
  EXPECT_THAT(HookLog(), ::testing::IsSupersetOf({"victim.OnDisable", "victim.OnDestroy"}));
  // The victim ran its frame hook before the killer's, but no late hook after being doomed.
  EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "victim.OnLateFrame"), 0);
}

TEST_F(Lifecycle, DestroyingParentRemovesChildren) {
  engine::SceneObject* parent = scene().CreateObject("p");
  engine::SceneObject* child = scene().CreateObject("c");
  child->transform().SetParent(&parent->transform());
  engine::Ref<engine::SceneObject> childHandle(child);
  engine::Destroy(parent);
  Step();
  EXPECT_FALSE(childHandle.Exists());
  // Only the parent was passed to Destroy. An empty root list shows that the child went with it
  // and was not left behind as a root of its own.
  EXPECT_TRUE(scene().roots().empty());
}

TEST_F(Lifecycle, BehaviourAddedDuringFrameStartsNextFrame) {
  Recorder* spawner = AddTo("spawner");
  spawner->onFrame = [&](Recorder& self) {
    // The count already reads 1 inside the first step's hooks, so the new object is made once, in
    // the middle of that step's frame pass.
    if (engine().time().frameCount() == 1) {
      self.sceneObject().scene()->CreateObject("late")->AddComponent<Recorder>();
    }
  };
  Step();
  EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "late.OnFirstFrame"), 0);
  Step();
  EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "late.OnFirstFrame"), 1);
}

TEST_F(Lifecycle, ToggleActiveInsideOwnHookIsSafe) {
  Recorder* flipper = AddTo("flip");
  // Fetched up front, because the component destroys itself and could not be asked for its object
  // afterwards. The object stays and can be queried.
  engine::SceneObject* object = &flipper->sceneObject();
  flipper->onFrame = [](Recorder& self) {
    self.sceneObject().SetActive(false);
    self.sceneObject().SetActive(true);
    engine::Destroy(&self);
  };
  Step(2);
  EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
}

TEST_F(Lifecycle, DisabledBehaviourIsCreatedButNotRun) {
  engine::SceneObject* object = scene().CreateObject("off");
  object->SetActive(false);
  auto* recorder = object->AddComponent<Recorder>();
  // Disabled while the object is still inactive, so activation meets a component that was never
  // enabled: it gets OnCreate but no OnEnable.
  recorder->SetEnabled(false);
  object->SetActive(true);
  Step();
  EXPECT_THAT(HookLog(), ElementsAre("off.OnCreate"));
  recorder->SetEnabled(true);
  Step();
  EXPECT_THAT(HookLog(), ElementsAre("off.OnCreate", "off.OnEnable", "off.OnFirstFrame",
                                     "off.OnFrame", "off.OnLateFrame"));
}

TEST_F(Lifecycle, PauseReachesBehavioursOncePerChange) {
  AddTo("a");
  HookLog().clear();
  engine().SetPaused(true);
  // Setting the state already held sends nothing, so three calls leave two lines. No step is
  // needed, as the hooks run within SetPaused.
  engine().SetPaused(true);
  engine().SetPaused(false);
  EXPECT_THAT(HookLog(), ElementsAre("a.Pause", "a.Resume"));
}

TEST_F(Lifecycle, ErrorInHookIsLoggedAndFrameGoesOn) {
  Recorder* thrower = AddTo("thrower");
  thrower->onFrame = [](Recorder&) { throw std::runtime_error("boom"); };
  AddTo("next");
  engine::ScopedLogCapture log;
  Step();
  EXPECT_NE(log.Text().find("boom"), std::string::npos);
  // The late hook of a behaviour added after the thrower shows that both the rest of the frame
  // pass and the late pass still ran.
  EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "next.OnLateFrame"), 1);
}

namespace {

// Has a frame hook and nothing else of its own.
class FrameCounter : public engine::Behaviour {
 public:
  int frames = 0;

 protected:
  void OnFrame() override { ++frames; }
};

}  // namespace

TEST_F(Lifecycle, PerFrameHooksReachOnlyTheBehavioursWhoseClassHasThem) {
  using engine::BehaviourList;
  engine::SceneObject* object = scene().CreateObject("plain");
  object->AddComponent<engine::Behaviour>();
  auto* counter = object->AddComponent<FrameCounter>();
  AddTo("recorder");
  auto& lists = engine().behaviourLists();
  // Before any step all three are in the frame list, even the plain Behaviour whose class has no
  // such hook. The lists shrink only once frames have run.
  EXPECT_EQ(lists[BehaviourList::Frame].size(), 3u);

  Step(3);
  EXPECT_EQ(counter->frames, 3);
  // The plain behaviour left every per-frame list; the counter kept only its frame hook.
  EXPECT_EQ(lists[BehaviourList::All].size(), 3u);
  // The recorder does have a first-frame hook, yet it is gone from this list too, since that hook
  // is over after one call.
  EXPECT_EQ(lists[BehaviourList::FirstFrame].size(), 0u);
  // The counter and the recorder remain here; in the late list below only the recorder does.
  EXPECT_EQ(lists[BehaviourList::Frame].size(), 2u);
  EXPECT_EQ(lists[BehaviourList::LateFrame].size(), 1u);
  EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "recorder.OnLateFrame"), 3);

  engine::Destroy(counter);
  Step();
  // With the counter gone the recorder is alone in the frame list, while the full list still holds
  // the plain behaviour as well.
  EXPECT_EQ(lists[BehaviourList::Frame].size(), 1u);
  EXPECT_EQ(lists[BehaviourList::All].size(), 2u);
}

TEST_F(Lifecycle, ABehaviourThatDestroysItselfInItsHookIsNotCalledAgain) {
  Recorder* quitter = AddTo("quitter");
  quitter->onFrame = [](Recorder& self) { engine::Destroy(&self.sceneObject()); };
  AddTo("stayer");
  Step(3);
  // One call in three steps for the quitter, while the stayer behind it is called in all three,
  // including the one in which the quitter left.
  EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "quitter.OnFrame"), 1);
  EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "stayer.OnFrame"), 3);
}

namespace {

// Two separate system types, so that a lookup for one can be shown not to return the other.
struct Counting : engine::EngineSystem {
  int stages = 0;
  void OnStage(engine::FrameStage) override { ++stages; }
};
struct Other : engine::EngineSystem {
  void OnStage(engine::FrameStage) override {}
};

}  // namespace

TEST_F(Lifecycle, SystemLookUpsSeeSystemsAddedAfterThem) {
  // Asked while there is none. The miss must not be remembered, because the same question has to
  // find the system added next.
  EXPECT_EQ(engine().GetSystem<Counting>(), nullptr);
  auto& first = engine().AddSystem(std::make_unique<Counting>(), engine::FrameStage::Draw);
  EXPECT_EQ(engine().GetSystem<Counting>(), &first);
  EXPECT_EQ(engine().GetSystem<Other>(), nullptr);
  // A second system of the same type, at another stage: the enumeration below yields both, and the
  // single lookup keeps returning the one added first.
  auto& second = engine().AddSystem(std::make_unique<Counting>(), engine::FrameStage::Animate);
  std::vector<Counting*> all;
  engine().ForEachSystem<Counting>([&](Counting& system) { all.push_back(&system); });
  EXPECT_THAT(all, ElementsAre(&first, &second));
  EXPECT_EQ(engine().GetSystem<Counting>(), &first);
}

// What one behaviour's frame hook does to a later one in the same pass decides whether the later
// one is called in it: the lists follow every change at once, not at the end of the pass.
TEST_F(Lifecycle, AChangeMadeByAnEarlierHookCountsForTheRestOfThePass) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas capture nothing and receive the behaviour to change
    // as their argument.
    void (*act)(Recorder& later);
    bool calledThisPass;
    bool destroysTheObject = false;
  };
  const Case cases[] = {
      {"disabled", [](Recorder& later) { later.SetEnabled(false); }, false},
      {"disabled and enabled again",
       [](Recorder& later) {
         later.SetEnabled(false);
         later.SetEnabled(true);
       },
       true},
      {"object deactivated", [](Recorder& later) { later.sceneObject().SetActive(false); }, false},
      {"object off and on again",
       [](Recorder& later) {
         later.sceneObject().SetActive(false);
         later.sceneObject().SetActive(true);
       },
       true},
      {"destroyed", [](Recorder& later) { engine::Destroy(&later); }, false},
      {"its object destroyed", [](Recorder& later) { engine::Destroy(&later.sceneObject()); },
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder* first = AddTo("first");
    Recorder* later = AddTo("later");
    // Kept apart from `later`, which some cases destroy.
    engine::SceneObject* laterObject = &later->sceneObject();
    // Gets the first-frame hooks over with while no action is set, so that the step under test
    // starts from two behaviours already running.
    Step();
    bool acted = false;
    first->onFrame = [&](Recorder&) {
      // std::exchange returns the old value while setting the flag, so the change is made at most
      // once and `later` is not touched again after it may have been destroyed.
      if (!std::exchange(acted, true)) c.act(*later);
    };
    HookLog().clear();
    Step();
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "later.OnFrame"),
              c.calledThisPass ? 1 : 0);
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "later.OnLateFrame"),
              c.calledThisPass ? 1 : 0);
    engine::Destroy(&first->sceneObject());
    // An object that the case itself destroyed must not be used here, as its pointer may no longer
    // be valid after the step.
    if (!c.destroysTheObject) engine::Destroy(laterObject);
    // Destruction takes effect at the end of a step, so this one removes both objects before the
    // next case adds its own under the same names.
    Step();
  }
}

// A behaviour enabled while it waits for its first frame starts then, and the hooks reach it
// from that frame on; one enabled again after a pause picks up where it was.
TEST_F(Lifecycle, HooksFollowABehaviourThroughDisableAndEnable) {
  Recorder* recorder = AddTo("r");
  recorder->SetEnabled(false);
  HookLog().clear();
  Step();
  // Being disabled postpones the first frame and does not use it up: the hook still comes after
  // enabling.
  EXPECT_TRUE(HookLog().empty());
  recorder->SetEnabled(true);
  Step();
  EXPECT_THAT(HookLog(), ElementsAre("r.OnEnable", "r.OnFirstFrame", "r.OnFrame", "r.OnLateFrame"));
  HookLog().clear();
  recorder->SetEnabled(false);
  Step();
  recorder->SetEnabled(true);
  Step();
  // OnDisable and OnEnable come from the SetEnabled calls; the step between them adds no line.
  EXPECT_THAT(HookLog(), ElementsAre("r.OnDisable", "r.OnEnable", "r.OnFrame", "r.OnLateFrame"));
}
