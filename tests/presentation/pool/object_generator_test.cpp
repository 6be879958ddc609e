/*
 * Exercises an object pool through the life of its copies: handed out, handed back, made in
 * advance, and returned before a scene change. Tests act on the pool that PoolTest supplies, then
 * read its bookkeeping: the clones made so far, the number parked and the list of copies handed
 * out. A copy moves between that list and a first-in, first-out queue of inactive children under
 * the pool, and a request takes a parked copy before it clones a new one. Clones made in advance
 * are parked, and destroyed objects are gone, once the frame ends, so tests call Step before they
 * check for either.
 */
#include <gtest/gtest.h>
#include <ostream>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "tests/presentation/pool/pool_fixture.h"

namespace {

using HandOut = PoolTest;
using HandBack = PoolTest;
using InAdvance = PoolTest;
using ReturnAll = PoolTest;

// What every hand-out promises: active, last child of `parent`, at local position zero, with the
// template's name, local scale and world rotation.
void ExpectPlacedUnder(const engine::SceneObject& copy, const engine::SceneObject& origin,
                       const engine::Transform* parent) {
  EXPECT_TRUE(copy.activeSelf());
  EXPECT_EQ(copy.name, origin.name);
  EXPECT_EQ(copy.transform().parent(), parent);
  // A copy without a parent is a root of its scene, so a caller that passes null has to check its
  // place among the roots itself.
  if (parent) {
    EXPECT_EQ(copy.transform().GetSiblingIndex(), parent->childCount() - 1);
  }
  EXPECT_EQ(copy.transform().localPosition(), glm::vec3(0.f));
  EXPECT_EQ(copy.transform().localScale(), origin.transform().localScale());
  // A quaternion and its negation describe the same rotation, so the absolute dot product is
  // compared with 1 instead of the components with each other.
  EXPECT_NEAR(std::abs(glm::dot(copy.transform().rotation(), origin.transform().rotation())), 1.f,
              1e-5f);
}

}  // namespace

// ---- hand-out ------------------------------------------------------------------------------

class HandOutUnderTable : public PoolTest {
 protected:
  // The turn and scale make the promises of ExpectPlacedUnder pull apart: keeping the template's
  // local scale lets the table enlarge the copy three times, while keeping its world rotation
  // means the copy's local rotation has to undo the 90 degrees.
  HandOutUnderTable() {
    // A turned, scaled, moved parent that already has a child: local and world values differ.
    table = scene().CreateObject("Table");
    table->transform().SetPosition({1.f, 2.f, 0.f});
    table->transform().SetLocalEulerAngles({0.f, 0.f, 90.f});
    table->transform().SetLocalScale({3.f, 3.f, 3.f});
    // Takes sibling index 0, so being the last child differs from being the first: the copies must
    // land at 1 and then 2.
    scene().CreateObject("Cloth")->transform().SetParent(&table->transform());
  }
  engine::SceneObject* table = nullptr;
};

TEST_F(HandOutUnderTable, NothingParkedMakesDistinctPlacedCopies) {
  engine::SceneObject* first = pool->GenerateObject(cup, &table->transform());
  ASSERT_NE(first, nullptr);
  // Checked before the second copy is made, because after that this one is no longer the last
  // child.
  ExpectPlacedUnder(*first, *cup, &table->transform());
  engine::SceneObject* second = pool->GenerateObject(cup, &table->transform());
  ASSERT_NE(second, nullptr);
  ExpectPlacedUnder(*second, *cup, &table->transform());
  EXPECT_NE(first, second);
  EXPECT_EQ(CopiesMade(), 2);
  EXPECT_EQ(first->transform().childCount(), 1);  // the template's child came along
  EXPECT_EQ(pool->GetOriginObject(first), cup);
  EXPECT_EQ(pool->currentActivatedObjects.size(), 2u);
}

TEST_F(HandOutUnderTable, AHandedBackCopyIsReusedUnderTheNewParent) {
  engine::SceneObject* copy = pool->GenerateObject(cup, nullptr);
  // The position has to be reset on reuse, whereas the count set next has to survive. Whoever
  // takes a copy from the pool must therefore reset component state on their own.
  copy->transform().SetLocalPosition({9.f, 9.f, 0.f});
  copy->GetComponent<testing_support::Recorder>()->count = 7;
  pool->UnActiveObject(copy);
  Step();

  engine::SceneObject* again = pool->GenerateObject(cup, &table->transform());
  EXPECT_EQ(again, copy);
  EXPECT_EQ(CopiesMade(), 1);
  ExpectPlacedUnder(*again, *cup, &table->transform());
  EXPECT_TRUE(again->activeInHierarchy());
  EXPECT_EQ(again->GetComponent<testing_support::Recorder>()->count, 7);  // state is kept
  EXPECT_TRUE(IsHandedOut(again));
}

TEST_F(HandOut, NoParentPlacesTheCopyAtTheRootOfTheActiveSceneEvenFromAKeptPool) {
  // Parked copies are children of the pool object, so once the pool is in the kept scene they are
  // there too. Handing one out with no parent has to move it back to the active scene, not merely
  // detach it.
  engine().scenes().KeepAcrossLoads(*poolObject);
  engine::SceneObject* copy = pool->GenerateObject(cup, nullptr);
  pool->UnActiveObject(copy);
  ASSERT_EQ(copy->scene(), &engine().scenes().keptScene());

  engine::SceneObject* again = pool->GenerateObject(cup, nullptr);
  ASSERT_EQ(again, copy);
  EXPECT_EQ(again->scene(), &scene());
  EXPECT_EQ(again->parent(), nullptr);
  // Stands in for the last-sibling check, which ExpectPlacedUnder skips when there is no parent.
  EXPECT_EQ(scene().roots().back().get(), again);
  ExpectPlacedUnder(*again, *cup, nullptr);
}

TEST_F(HandOut, TheComponentFormAnswersTheComponentOrNone) {
  EXPECT_NE(pool->GenerateObject<testing_support::Recorder>(cup, nullptr), nullptr);
  // A null answer does not mean that nothing happened: the copy lacks the component, yet it stays
  // in the list of handed-out copies.
  EXPECT_EQ(pool->GenerateObject<ObjectGenerator>(cup, nullptr), nullptr);
  EXPECT_EQ(pool->currentActivatedObjects.size(), 2u);  // made and handed out all the same
  // Without a template both forms answer null.
  EXPECT_EQ(pool->GenerateObject<testing_support::Recorder>(nullptr, nullptr), nullptr);
  EXPECT_EQ(pool->GenerateObject(nullptr, nullptr), nullptr);
}

TEST_F(HandOut, DestroyedParkedCopiesAreSkipped) {
  engine::SceneObject* a = pool->GenerateObject(cup, nullptr);
  engine::SceneObject* b = pool->GenerateObject(cup, nullptr);
  pool->UnActiveObject(a);
  pool->UnActiveObject(b);
  engine::Destroy(a);
  Step();
  // `a` was parked first, so its dead entry is at the head of the queue and has to be passed over
  // to reach `b`.
  EXPECT_EQ(pool->GenerateObject(cup, nullptr), b);

  pool->UnActiveObject(b);
  engine::Destroy(b);  // due at the end of this frame: must not be handed out meanwhile
  engine::SceneObject* fresh = pool->GenerateObject(cup, nullptr);
  EXPECT_NE(fresh, b);
  // The three are `a`, `b` and `fresh`; the reuse of `b` made no clone.
  EXPECT_EQ(CopiesMade(), 3);
  EXPECT_EQ(Parked(), 0u);
}

// ---- hand-back -----------------------------------------------------------------------------

TEST_F(HandBack, AHandedBackCopyIsParkedInactiveUnderThePool) {
  engine::SceneObject* copy = pool->GenerateObject(cup, nullptr);
  pool->UnActiveObject(copy);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->parent(), poolObject);
  EXPECT_FALSE(IsHandedOut(copy));
  EXPECT_EQ(Parked(), 1u);
  EXPECT_EQ(pool->GetOriginObject(copy), cup);  // the pool still knows it
}

TEST_F(HandBack, ForeignObjectsAreDetachedAndDestroyed) {
  engine::SceneObject* holder = scene().CreateObject("Holder");
  engine::SceneObject* stranger = scene().CreateObject("Stranger");
  stranger->transform().SetParent(&holder->transform());
  // A Ref turns null when its object is destroyed, which a raw pointer could not show.
  engine::Ref<engine::SceneObject> handle = stranger;

  pool->UnActiveObject(stranger);
  // The detaching is visible at once, before the frame has ended.
  EXPECT_EQ(holder->transform().childCount(), 0);
  Step();
  EXPECT_FALSE(handle);
  EXPECT_EQ(pool->GetOriginObject(holder), nullptr);
  // Null is accepted as well; the test passes if this call simply returns.
  pool->UnActiveObject(nullptr);
}

// A copy handed back twice must not sit in its queue twice: it would be handed out twice and
// shown in two places at once.
TEST_F(HandBack, ASecondHandBackOfAParkedCopyDoesNothing) {
  engine::SceneObject* copy = pool->GenerateObject(cup, nullptr);
  pool->UnActiveObject(copy);
  pool->UnActiveObject(copy);
  EXPECT_EQ(Parked(), 1u);

  // The queue holds one entry, so the first request empties it and the second has to clone.
  engine::SceneObject* first = pool->GenerateObject(cup, nullptr);
  engine::SceneObject* second = pool->GenerateObject(cup, nullptr);
  EXPECT_EQ(first, copy);
  EXPECT_NE(second, copy);
  EXPECT_EQ(pool->currentActivatedObjects.size(), 2u);
}

TEST_F(HandBack, UnActiveDelayFrameParksAtTheEndOfTheFrame) {
  engine::SceneObject* copy = pool->GenerateObject(cup, nullptr);
  bool activeInFrame = false;
  auto* watcher = AddTo("watcher");
  // Samples the copy while the frame runs. Seeing it active here and inactive after Step places
  // the parking after this update. The flag starts false, so a watcher that did not run would fail
  // the test too.
  watcher->onFrame = [&](testing_support::Recorder&) { activeInFrame = copy->activeSelf(); };
  pool->StartRoutine(pool->UnActiveDelayFrame(copy));
  EXPECT_TRUE(copy->activeSelf());
  Step();
  EXPECT_TRUE(activeInFrame);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(Parked(), 1u);
}

// ---- made in advance -----------------------------------------------------------------------

struct AdvanceCase {
  int parkedBefore;
  int requested;
  // The request less what is parked, but not below zero: 5 - 2 makes 3, while 5 - 7 makes none.
  int clonesMade;
};
// GoogleTest finds this function by argument-dependent lookup and uses it to print the case, where
// it would otherwise print raw bytes.
void PrintTo(const AdvanceCase& c, std::ostream* os) {
  *os << c.parkedBefore << " parked, " << c.requested << " asked, " << c.clonesMade << " made";
}

class InAdvanceCounts : public PoolTest, public testing::WithParamInterface<AdvanceCase> {};

TEST_P(InAdvanceCounts, MakeOnlyWhatTheQueueLacks) {
  const AdvanceCase c = GetParam();
  std::vector<engine::SceneObject*> out;
  // All copies are taken before the first is handed back. Handing each one back inside this loop
  // would let the next request reuse it, leaving one parked copy however many were wanted.
  for (int i = 0; i < c.parkedBefore; ++i)
    out.push_back(pool->GenerateObject(cup, nullptr));
  for (auto* copy : out)
    pool->UnActiveObject(copy);
  // The set-up has already made clones, so the test counts from here.
  const int before = CopiesMade();

  pool->GenerateInAdvance(cup, c.requested);
  Step();
  EXPECT_EQ(CopiesMade() - before, c.clonesMade);
  EXPECT_EQ(Parked(), static_cast<std::size_t>(c.parkedBefore + c.clonesMade));
  // Clones made in advance go to the queue without entering the list of handed-out copies.
  EXPECT_TRUE(pool->currentActivatedObjects.empty());
}

// The cases are a shortfall, a surplus whose 7 copies all stay parked, a request for none, and a
// negative request, which acts like zero.
INSTANTIATE_TEST_SUITE_P(Pool, InAdvanceCounts,
                         testing::Values(AdvanceCase{2, 5, 3}, AdvanceCase{7, 5, 0},
                                         AdvanceCase{0, 0, 0}, AdvanceCase{0, -3, 0}));

TEST_F(InAdvance, TwiceInOneFrameCountsTheQueueBeforeEitherBatchIsParked) {
  pool->GenerateInAdvance(cup, 3);
  // The first batch is not parked yet, so this call finds an empty queue and makes 3 more. With a
  // Step in between it would find 3 parked and make none.
  pool->GenerateInAdvance(cup, 3);
  Step();
  EXPECT_EQ(CopiesMade(), 6);
  EXPECT_EQ(Parked(), 6u);
}

TEST_F(InAdvance, ClonesStandActiveAtThePoolUntilTheFrameEnds) {
  pool->GenerateInAdvance(cup, 2);
  std::vector<engine::SceneObject*> clones;
  // Until they are parked the clones have no parent, so they are found by name among the roots of
  // the scene.
  for (const auto& root : scene().roots()) {
    if (root->name == "Cup") clones.push_back(root.get());
  }
  ASSERT_EQ(clones.size(), 2u);
  for (auto* clone : clones) {
    EXPECT_TRUE(clone->activeSelf());
    EXPECT_EQ(clone->transform().position(), poolObject->transform().position());
    EXPECT_FALSE(IsHandedOut(clone));
  }

  // In the same frame nothing is parked yet, so a hand-out still clones afresh.
  engine::SceneObject* sameFrame = pool->GenerateObject(cup, nullptr);
  EXPECT_NE(sameFrame, clones[0]);
  EXPECT_NE(sameFrame, clones[1]);
  Step();
  for (auto* clone : clones)
    EXPECT_EQ(clone->parent(), poolObject);
  // The queue keeps the order in which the clones were made. `sameFrame` is still out, so the
  // total is the two made in advance plus that one.
  EXPECT_EQ(pool->GenerateObject(cup, nullptr), clones[0]);
  EXPECT_EQ(CopiesMade(), 3);
}

TEST_F(InAdvance, ACloneHandedBackEarlyIsParkedOnce) {
  pool->GenerateInAdvance(cup, 1);
  // The clone was created last, so it is the last root.
  engine::SceneObject* clone = scene().roots().back().get();
  // Parks the clone ahead of the parking due at the end of the frame, which must then not queue it
  // a second time.
  pool->UnActiveObject(clone);
  Step();
  EXPECT_EQ(Parked(), 1u);
}

// ---- return before a scene change ----------------------------------------------------------

TEST_F(ReturnAll, HandsBackCopiesOfTheSceneAndSparesTheKeptScene) {
  engine::SceneObject* persistent = scene().CreateObject("Persistent");
  engine().scenes().KeepAcrossLoads(*persistent);
  engine::SceneObject* inScene = pool->GenerateObject(cup, nullptr);
  // Its parent puts this copy in the kept scene, and that is what spares it below.
  engine::SceneObject* kept = pool->GenerateObject(cup, &persistent->transform());
  engine::SceneObject* doomed = pool->GenerateObject(cup, nullptr);
  engine::SceneObject* secondInScene = pool->GenerateObject(cup, nullptr);
  // Destroyed while still handed out, so the return meets a dead entry between two live ones.
  engine::Destroy(doomed);
  Step();

  pool->ReturnActivatingObjects();
  EXPECT_FALSE(inScene->activeSelf());
  EXPECT_FALSE(secondInScene->activeSelf());
  EXPECT_TRUE(kept->activeSelf());
  EXPECT_EQ(kept->parent(), persistent);
  // Both copies of the scene went back and the entry of `doomed` was dropped, which leaves the
  // kept copy alone in the list.
  ASSERT_EQ(pool->currentActivatedObjects.size(), 1u);
  EXPECT_EQ(pool->currentActivatedObjects[0].Get(), kept);
  // Handed back in hand-out order, so they come out again in that order.
  EXPECT_EQ(pool->GenerateObject(cup, nullptr), inScene);
  EXPECT_EQ(pool->GenerateObject(cup, nullptr), secondInScene);
}
