/*
 * These tests hold the transforms to one rule: world values kept by the engine must equal those
 * worked out anew from the local values after every change. ExpectWorldAsFromScratch is the shared
 * yardstick, and it both checks a transform and causes its world values to be read, so the tests
 * call it once before a change and again after it. The static counter Transform::Moves() is
 * compared around a change to tell whether that change was counted. The later tests cover Euler
 * angles, the parent chain, sibling order and refused cycles with fixed expected values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/data/clone.h"
#include "tests/support/engine_fixture.h"

namespace {

class Transforms : public testing_support::EngineTest {};

// The tolerance is absolute, 1e-4 for each component, which suits the small coordinates used here;
// the components are streamed by hand so a failure shows both vectors.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
      << actual.x << "," << actual.y << "," << actual.z << " vs " << expected.x << "," << expected.y
      << "," << expected.z;
}

// The world matrix worked out from scratch: the product of every local matrix up the chain.
glm::mat4 WorldFromScratch(const engine::Transform& transform) {
  // Starts at the transform itself and climbs until parent() is null, so a root takes exactly one
  // turn of the loop.
  glm::mat4 world(1.f);
  for (const engine::Transform* t = &transform; t; t = t->parent()) {
    // Read from right to left: a point is scaled, then turned, then moved. Another order would
    // give other numbers as soon as a scale or rotation is set.
    const glm::mat4 local = glm::translate(glm::mat4(1.f), t->localPosition()) *
                            glm::mat4_cast(t->localRotation()) *
                            glm::scale(glm::mat4(1.f), t->localScale());
    // The parent's matrix goes on the left because the climb runs from the leaf upwards; `world *
    // local` would apply the chain in reverse.
    world = local * world;
  }
  return world;
}

void ExpectWorldAsFromScratch(const engine::Transform& transform) {
  const glm::mat4 expected = WorldFromScratch(transform);
  const glm::mat4 kept = transform.localToWorldMatrix();
  const glm::mat4 inverse = transform.worldToLocalMatrix();
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      EXPECT_NEAR(kept[column][row], expected[column][row], 1e-4f) << column << "," << row;
      // The inverse is multiplied with the matrix worked out here and not with the kept one, so a
      // stale pair that still agrees with itself is caught.
      const glm::mat4 identity = inverse * expected;
      EXPECT_NEAR(identity[column][row], column == row ? 1.f : 0.f, 1e-4f) << column << "," << row;
    }
  }
  ExpectNear(transform.position(), glm::vec3(expected[3]));
  // The zero in the fourth component drops the translation, leaving only the direction of the x
  // axis. Normalising removes the scale, so the result can be compared with what the rotation
  // alone does to that axis.
  ExpectNear(transform.rotation() * glm::vec3(1, 0, 0),
             glm::normalize(glm::vec3(expected * glm::vec4(1, 0, 0, 0))));
}

}  // namespace

// World values are kept once read; whatever moves a transform or one above it shows in them.
TEST_F(Transforms, KeptWorldValuesFollowEveryMove) {
  struct Case {
    const char* name;
    // Moves something in the chain top -> middle -> leaf, or the leaf to `other`.
    std::function<void(engine::Transform& top, engine::Transform& middle, engine::Transform& leaf,
                       engine::Transform& other)>
        move;
  };
  // Each entry gets a newly built chain, so an entry can change anything without regard to the
  // ones before or after it.
  const std::vector<Case> cases = {
      {"top moved",
       [](auto& top, auto&, auto&, auto&) {
         top.SetLocalPosition({4, -2, 1});
       }},
      {"top turned",
       [](auto& top, auto&, auto&, auto&) {
         top.SetLocalRotation(glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 3))));
       }},
      {"top turned by angles",
       [](auto& top, auto&, auto&, auto&) {
         top.SetLocalEulerAngles({10, 20, 30});
       }},
      {"top scaled",
       [](auto& top, auto&, auto&, auto&) {
         top.SetLocalScale({3, 1, 2});
       }},
      {"middle placed in the world",
       [](auto&, auto& middle, auto&, auto&) {
         middle.SetPosition({-7, 3, 2});
       }},
      {"middle turned in the world",
       [](auto&, auto& middle, auto&, auto&) {
         middle.SetRotation(glm::angleAxis(1.1f, glm::vec3(0, 0, 1)));
       }},
      {"leaf moved under another",
       [](auto&, auto&, auto& leaf, auto& other) { leaf.SetParent(&other, false); }},
      {"leaf moved under another, keeping its pose",
       [](auto&, auto&, auto& leaf, auto& other) { leaf.SetParent(&other, true); }},
      {"leaf made a root", [](auto&, auto&, auto& leaf, auto&) { leaf.SetParent(nullptr, false); }},
      {"middle moved under another, with the leaf",
       [](auto&, auto& middle, auto&, auto& other) { middle.SetParent(&other, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Transform& top = scene().CreateObject("top")->transform();
    engine::Transform& middle = scene().CreateObject("middle")->transform();
    engine::Transform& leaf = scene().CreateObject("leaf")->transform();
    engine::Transform& other = scene().CreateObject("other")->transform();
    top.SetLocalPosition({1, 2, 3});
    top.SetLocalEulerAngles({0, 0, 45});
    middle.SetParent(&top, false);
    middle.SetLocalPosition({0, 5, 0});
    middle.SetLocalScale({2, 2, 2});
    // With these values the leaf starts at about (-1.12, 6.95, 3): (1,0,0) doubled and shifted by
    // the middle is (2,5,0), turned 45 degrees about z it is (-2.12, 4.95, 0), and the top adds
    // (1,2,3).
    leaf.SetParent(&middle, false);
    leaf.SetLocalPosition({1, 0, 0});
    // Turning about x leaves the leaf's x axis where it was, so the uneven scale {3,1,2} of one
    // case stretches that axis without bending it. The direction check in ExpectWorldAsFromScratch
    // depends on this.
    leaf.SetLocalEulerAngles({30, 0, 0});
    other.SetLocalPosition({-3, 0, 8});
    other.SetLocalEulerAngles({0, 90, 0});
    // Without this first reading nothing would be kept yet, and a change that failed to refresh
    // the transforms below it would go unnoticed.
    for (const engine::Transform* t : {&top, &middle, &leaf, &other})
      ExpectWorldAsFromScratch(*t);  // now kept

    const std::uint64_t moves = engine::Transform::Moves();
    c.move(top, middle, leaf, other);
    // Only a difference is asked for, since one call may count more than once.
    EXPECT_NE(engine::Transform::Moves(), moves) << "counted as a move";
    for (const engine::Transform* t : {&top, &middle, &leaf, &other})
      ExpectWorldAsFromScratch(*t);
    // The loop still reads the middle and the leaf after the top was passed to Destroy, so it
    // relies on the objects living until FlushDestroyed.
    for (engine::Transform* t : {&top, &middle, &leaf, &other})
      engine::Destroy(&t->sceneObject());
    engine().FlushDestroyed();
  }
}

// Setting a value a transform already has, to the bit, is no move; any other value is one
// (even a zero of the other sign), and what is kept follows it. A rotation is kept normalised,
// so the same rotation set twice is a move at most the first time.
TEST_F(Transforms, OnlyANewValueCountsAsAMove) {
  engine::Transform& parent = scene().CreateObject("parent")->transform();
  engine::Transform& child = scene().CreateObject("child")->transform();
  child.SetParent(&parent, false);
  parent.SetLocalPosition({1, 2, 3});
  parent.SetLocalScale({2, 2, 2});
  child.SetLocalPosition({0, 1, 0});
  ExpectWorldAsFromScratch(child);  // now kept
  struct Case {
    const char* name;
    std::function<void()> set;
    bool moves;  // false: set once before, then counted the second time
  };
  // All entries act on the same two transforms in turn, so their order matters: "new position" is
  // new only because the parent was left at {1,2,3}, and "new scale" because it was left at
  // {2,2,2}.
  const std::vector<Case> cases = {
      {"same position",
       [&] {
         parent.SetLocalPosition({1, 2, 3});
       },
       false},
      {"same rotation",
       [&] { parent.SetLocalRotation(glm::angleAxis(0.3f, glm::normalize(glm::vec3(1, 2, 3)))); },
       false},
      {"same angles",
       [&] {
         parent.SetLocalEulerAngles({0, 0, 30});
       },
       false},
      {"same scale",
       [&] {
         parent.SetLocalScale({2, 2, 2});
       },
       false},
      {"position with a negative zero",
       [&] {
         // The child's x is 0 here, and 0 == -0 in floating point, so a plain comparison would
         // call this the same value; only comparing bits tells them apart.
         child.SetLocalPosition({-0.f, 1, 0});
       },
       true},
      {"new position",
       [&] {
         parent.SetLocalPosition({1, 2, 4});
       },
       true},
      {"new rotation", [&] { parent.SetLocalRotation(glm::angleAxis(0.2f, glm::vec3(0, 1, 0))); },
       true},
      {"new scale",
       [&] {
         parent.SetLocalScale({2, 3, 2});
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This first call lets the rotation and angle cases reach their value, so the counted call
    // below repeats it exactly.
    if (!c.moves) c.set();
    const std::uint64_t moves = engine::Transform::Moves();
    c.set();
    EXPECT_EQ(engine::Transform::Moves() != moves, c.moves);
    ExpectWorldAsFromScratch(child);
  }
}

TEST_F(Transforms, ACopyIsPlacedUnderItsNewParent) {
  engine::Transform& original = scene().CreateObject("original")->transform();
  engine::Transform& child = scene().CreateObject("child")->transform();
  child.SetParent(&original, false);
  child.SetLocalPosition({0, 1, 0});
  original.SetLocalPosition({5, 0, 0});
  // Reading the child's world values before copying means a copy that carried them along would
  // disagree with its new parent chain.
  ExpectWorldAsFromScratch(child);
  engine::Transform& holder = scene().CreateObject("holder")->transform();
  holder.SetLocalPosition({0, 0, -4});
  holder.SetLocalEulerAngles({0, 0, 90});

  engine::SceneObject* copy = engine::Instantiate(original.sceneObject(), &holder);
  ASSERT_NE(copy, nullptr);
  ExpectWorldAsFromScratch(copy->transform());
  // The child is checked as well as the root, because its local values are unchanged and only the
  // chain above it differs.
  ExpectWorldAsFromScratch(*copy->transform().GetChild(0));
  engine::SceneObject* posed = engine::Instantiate(original.sceneObject(), {1, 1, 1},
                                                   glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
  ASSERT_NE(posed, nullptr);
  ExpectNear(posed->transform().position(), {1, 1, 1});
  ExpectWorldAsFromScratch(*posed->transform().GetChild(0));
}

TEST_F(Transforms, EulerAnglesRoundTrip) {
  const glm::vec3 cases[] = {{0, 0, 0}, {0, 0, 90}, {30, 45, 60}, {10, 200, 350}, {0, 270, 0}};
  for (glm::vec3 degrees : cases) {
    const glm::quat q = engine::QuaternionFromEuler(degrees);
    const glm::quat back = engine::QuaternionFromEuler(engine::EulerFromQuaternion(q));
    // A quaternion and its negative are the same rotation, hence the absolute value. Rotations are
    // compared because different angle triples can describe the same one.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.f, 1e-5f);
  }
  // A negative angle comes back as its positive equal: -90 is reported as 270.
  ExpectNear(engine::EulerFromQuaternion(engine::QuaternionFromEuler({0, 0, -90})), {0, 0, 270});
}

TEST_F(Transforms, WorldValuesFollowTheParentChain) {
  engine::Transform& parent = scene().CreateObject("p")->transform();
  engine::Transform& child = scene().CreateObject("c")->transform();
  parent.SetPosition({10, 0, 0});
  parent.SetLocalEulerAngles({0, 0, 90});
  parent.SetLocalScale({2, 2, 2});
  child.SetParent(&parent, false);
  child.SetLocalPosition({1, 0, 0});
  // (1,0,0) doubled is (2,0,0), turned 90 degrees about z it is (0,2,0), and the parent's position
  // makes it (10,2,0).
  ExpectNear(child.position(), {10, 2, 0});
  ExpectNear(child.lossyScale(), {2, 2, 2});
  ExpectNear(parent.InverseTransformPoint(child.position()), {1, 0, 0});
}

TEST_F(Transforms, ReparentingKeepsWorldPoseWhenAsked) {
  engine::Transform& parent = scene().CreateObject("p")->transform();
  parent.SetPosition({5, 5, 0});
  parent.SetLocalScale({2, 2, 1});
  engine::Transform& child = scene().CreateObject("c")->transform();
  child.SetPosition({1, 2, 3});
  child.SetParent(&parent, true);
  // To stay in place the child needs the local position (-2, -1.5, 3) and the local scale (0.5,
  // 0.5, 1) under this parent.
  ExpectNear(child.position(), {1, 2, 3});
  ExpectNear(child.lossyScale(), {1, 1, 1});
  child.SetParent(nullptr, false);
  EXPECT_EQ(child.parent(), nullptr);
  // As a root it is numbered among the scene's roots, after the parent, which was created first.
  EXPECT_EQ(child.GetSiblingIndex(), 1);
}

TEST_F(Transforms, SiblingOrderAndFind) {
  engine::Transform& root = scene().CreateObject("root")->transform();
  for (const char* name : {"a", "b", "c"}) {
    scene().CreateObject(name)->transform().SetParent(&root, false);
  }
  // The order goes from a, b, c to c, a, b, and the next move brings back a, b, c, which is why
  // child 1 is b when "deep" is attached below.
  root.GetChild(2)->SetAsFirstSibling();
  EXPECT_EQ(root.GetChild(0)->sceneObject().name, "c");
  root.GetChild(0)->SetAsLastSibling();
  EXPECT_EQ(root.GetChild(2)->sceneObject().name, "c");
  scene().CreateObject("deep")->transform().SetParent(root.GetChild(1), false);
  ASSERT_NE(root.Find("b/deep"), nullptr);
  EXPECT_EQ(root.Find("b/missing"), nullptr);
}

TEST_F(Transforms, RefusesACycle) {
  engine::Transform& a = scene().CreateObject("a")->transform();
  engine::Transform& b = scene().CreateObject("b")->transform();
  b.SetParent(&a);
  // Capturing starts after the valid SetParent, so the single error counted belongs to the refused
  // call.
  engine::ScopedLogCapture log;
  a.SetParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}
