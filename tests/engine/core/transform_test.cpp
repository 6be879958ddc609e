#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "tests/support/engine_fixture.h"

namespace {

class Transforms : public testing_support::EngineTest {};

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
      << actual.x << "," << actual.y << "," << actual.z << " vs " << expected.x << "," << expected.y
      << "," << expected.z;
}

}  // namespace

TEST_F(Transforms, EulerAnglesRoundTrip) {
  const glm::vec3 cases[] = {{0, 0, 0}, {0, 0, 90}, {30, 45, 60}, {10, 200, 350}, {0, 270, 0}};
  for (glm::vec3 degrees : cases) {
    const glm::quat q = engine::QuaternionFromEuler(degrees);
    const glm::quat back = engine::QuaternionFromEuler(engine::EulerFromQuaternion(q));
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.f, 1e-5f);
  }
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
  ExpectNear(child.position(), {1, 2, 3});
  ExpectNear(child.lossyScale(), {1, 1, 1});
  child.SetParent(nullptr, false);
  EXPECT_EQ(child.parent(), nullptr);
  EXPECT_EQ(child.GetSiblingIndex(), 1);
}

TEST_F(Transforms, SiblingOrderAndFind) {
  engine::Transform& root = scene().CreateObject("root")->transform();
  for (const char* name : {"a", "b", "c"}) {
    scene().CreateObject(name)->transform().SetParent(&root, false);
  }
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
  engine::ScopedLogCapture log;
  a.SetParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}
