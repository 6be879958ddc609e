/*
 * These tests check what Instantiate makes of a small template hierarchy: which references are
 * redirected, which hooks run, where the copy is placed and whether it is active. MakeTemplate
 * builds the template in the asset database's own scene, while one object it refers to lives in
 * the running scene, so references both inside and outside the copied subtree occur. Tests that
 * look at hooks clear the shared HookLog after building the template and before copying, so that
 * only the copy's hooks are compared.
 */
#include <gmock/gmock.h>

#include "engine/data/asset_database.h"
#include "engine/data/clone.h"
#include "tests/support/engine_fixture.h"

using testing_support::HookLog;
using testing_support::Recorder;

namespace {

class Cloning : public testing_support::EngineTest {
 protected:
  // root (Recorder: target -> child, peer -> child's Recorder, targets -> [child, outside])
  //   child (Recorder: target -> root, peer -> outside's Recorder)
  engine::SceneObject* MakeTemplate() {
    engine::Scene& store = engine().assets().templates();
    outside = scene().CreateObject("outside");
    auto* outsideRecorder = outside->AddComponent<Recorder>();
    engine::SceneObject* root = store.CreateObject("root");
    engine::SceneObject* child = store.CreateObject("child");
    child->transform().SetParent(&root->transform(), false);
    child->transform().SetLocalPosition({1, 2, 3});
    // Both recorders must exist before the references are set, because root and child point at
    // each other.
    auto* rootRecorder = root->AddComponent<Recorder>();
    auto* childRecorder = child->AddComponent<Recorder>();
    rootRecorder->count = 7;
    rootRecorder->target = child;
    rootRecorder->peer = childRecorder;
    // One list mixes an inside and an outside reference, so each element has to be decided
    // separately.
    rootRecorder->targets = {child, outside};
    childRecorder->target = root;
    childRecorder->peer = outsideRecorder;
    return root;
  }
  engine::SceneObject* outside = nullptr;
};

}  // namespace

TEST_F(Cloning, InsideReferencesPointAtTheCopiesAndOutsideOnesStay) {
  engine::SceneObject* original = MakeTemplate();
  engine::SceneObject* copy = engine::Instantiate(*original);
  ASSERT_NE(copy, original);
  EXPECT_EQ(copy->name, "root (copy)");
  // The copied child is reached through the hierarchy and not through a reference, which gives the
  // checks below an independent address to compare with.
  engine::SceneObject* childCopy = &copy->transform().GetChild(0)->sceneObject();
  auto* rootRecorder = copy->GetComponent<Recorder>();
  auto* childRecorder = childCopy->GetComponent<Recorder>();

  EXPECT_EQ(rootRecorder->count, 7);
  EXPECT_EQ(rootRecorder->target.Get(), childCopy);
  EXPECT_EQ(rootRecorder->peer.Get(), childRecorder);
  ASSERT_EQ(rootRecorder->targets.size(), 2u);
  EXPECT_EQ(rootRecorder->targets[0].Get(), childCopy);
  EXPECT_EQ(rootRecorder->targets[1].Get(), outside);
  EXPECT_EQ(childRecorder->target.Get(), copy);
  EXPECT_EQ(childRecorder->peer.Get(), outside->GetComponent<Recorder>());
  EXPECT_EQ(childCopy->transform().localPosition(), glm::vec3(1, 2, 3));
}

TEST_F(Cloning, TemplatesGetNoHooksAndCopiesGetThemPlacedFirst) {
  engine::SceneObject* original = MakeTemplate();
  HookLog().clear();
  engine::SceneObject* parent = scene().CreateObject("parent");
  parent->transform().SetPosition({0, 10, 0});
  Recorder* seenRecorder = nullptr;
  glm::vec3 seenPosition{0.f};
  original->GetComponent<Recorder>()->onCreate = [&](Recorder& r) {
    seenRecorder = &r;
    seenPosition = r.transform().position();
  };
  // glm::quat takes w first, so (1, 0, 0, 0) is no rotation.
  engine::SceneObject* copy = engine::Instantiate(*original, glm::vec3(5, 0, 0),
                                                  glm::quat(1, 0, 0, 0), &parent->transform());
  // Callbacks are run-time state, not data: the copy does not carry the template's.
  EXPECT_EQ(seenRecorder, nullptr);
  EXPECT_EQ(copy->transform().parent(), &parent->transform());
  // The order is exact: an object gets OnCreate and OnEnable before its child gets either. Only
  // the root's name gains " (copy)".
  EXPECT_THAT(HookLog(), ::testing::ElementsAre("root (copy).OnCreate", "root (copy).OnEnable",
                                                "child.OnCreate", "child.OnEnable"));
  // The position given is a world position: taken as local under the parent at (0,10,0) it would
  // end at (5,10,0).
  EXPECT_EQ(copy->transform().position(), glm::vec3(5, 0, 0));
  EXPECT_EQ(original->scene(), &engine().assets().templates());
  // The template counts as inactive although nothing here switched it off, and copying leaves it
  // so.
  EXPECT_FALSE(original->activeInHierarchy());
}

TEST_F(Cloning, InactiveTemplateGivesAnInactiveCopy) {
  engine::SceneObject* original = MakeTemplate();
  original->SetActive(false);
  HookLog().clear();
  engine::SceneObject* copy = engine::Instantiate(*original);
  EXPECT_FALSE(copy->activeSelf());
  // The copy's own active flag comes from the template, and while it is off neither OnCreate nor
  // OnEnable runs.
  EXPECT_TRUE(HookLog().empty());
}
