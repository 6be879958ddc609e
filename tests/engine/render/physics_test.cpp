/*
 * Casts rays at box and sphere colliders placed in the fixture's scene and checks which one is
 * hit, where, how far away and with what normal. Rays come either from a camera's pixel or from
 * fixed origins, and Raycast searches the whole scene, so a collider left active by an earlier
 * step of a test can still be hit by a later one. The expected distances are worked out by hand
 * from the shapes' sizes, positions and scales.
 */
#include "engine/render/physics.h"
#include "engine/render/collider.h"
#include "render_fixture.h"

using engine::BoxCollider;
using engine::Physics;
using engine::Ray;
using engine::RaycastHit;
using engine::SphereCollider;
using render_test::ExpectNear;

namespace {

class RayCasts : public render_test::RenderTest {
 protected:
  // With the default size the faces lie half a unit from the position, which the distances
  // expected below count on.
  BoxCollider* Box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.f)) {
    auto* box = Object(name, position)->AddComponent<BoxCollider>();
    box->size = size;
    return box;
  }
};

// Starts at z = -10, so a surface met at depth z is z + 10 away.
const Ray kAlongZ({0.f, 0.f, -10.f}, {0.f, 0.f, 1.f});

}  // namespace

TEST_F(RayCasts, TapThroughTheCameraHitsTheCupUnderIt) {
  engine::Camera* camera = MainCamera();
  BoxCollider* cup = Box("Cup", {2.f, -1.f, 0.f});
  Box("Other cup", {-2.f, -1.f, 0.f});
  const glm::vec3 onScreen = camera->WorldToScreenPoint({2.f, -1.f, 0.f});

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay(onScreen), 100.f, hit));
  EXPECT_EQ(hit.collider, cup);
  EXPECT_EQ(hit.sceneObject, &cup->sceneObject());
  ExpectNear(hit.point, {2.f, -1.f, -0.5f});
  // The ray leaves from the near plane, not from the camera itself, so that much is missing from
  // the 9.5 units to the cup's front face.
  EXPECT_NEAR(hit.distance, 10.f - 0.5f - camera->nearClipPlane, 1e-4f);
  ExpectNear(hit.normal, {0.f, 0.f, -1.f});

  // The same tap with the camera shaken sideways lands beside the cup.
  camera->transform().SetEulerAngles({0.f, 0.f, 20.f});
  // The roll carries the point under the pixel from (2, -1) to about (2.22, -0.26), just above the
  // cup's top at y = -0.5.
  EXPECT_FALSE(Physics::Raycast(camera->ScreenPointToRay(onScreen), 100.f, hit));
}

TEST_F(RayCasts, NearestOfSeveralShapesWinsWhateverTheSceneOrder) {
  Box("Far", {0.f, 0.f, 5.f});
  // Made between the two boxes, so taking either the first or the last collider found would give
  // the wrong answer. Its front is at z = 0.5, hence 10.5.
  auto* nearSphere = Object("Near", {0.f, 0.f, 1.f})->AddComponent<SphereCollider>();
  Box("Middle", {0.f, 0.f, 3.f});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
  EXPECT_EQ(hit.collider, nearSphere);
  EXPECT_NEAR(hit.distance, 10.5f, 1e-4f);
}

TEST_F(RayCasts, InactiveAndDisabledCollidersAreIgnored) {
  BoxCollider* hidden = Box("Hidden", {0.f, 0.f, 0.f});
  BoxCollider* disabled = Box("Disabled", {0.f, 0.f, 2.f});
  BoxCollider* behindThem = Box("Behind", {0.f, 0.f, 4.f});
  engine::SceneObject* parent = Object("Parent");
  BoxCollider* child = Box("Child of inactive", {0.f, 0.f, 1.f});
  // The child stays active itself; only its parent is switched off, which must be enough to hide
  // it. Like the other two ignored boxes it lies in front of "Behind".
  child->transform().SetParent(&parent->transform());
  hidden->sceneObject().SetActive(false);
  disabled->SetEnabled(false);
  parent->SetActive(false);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
  EXPECT_EQ(hit.collider, behindThem);
}

TEST_F(RayCasts, BoxesFollowTheirObjectsRotationAndScale) {
  struct Case {
    const char* name;
    glm::vec3 euler;
    glm::vec3 scale;
    glm::vec3 center;
    Ray ray;
    bool hits;
    float distance;
    glm::vec3 normal;
  };
  // A unit box at the origin, probed along x at height y = 0.6 (just above its unscaled top),
  // at y = 0, and along the diagonal. A zero normal is not checked (a corner has two).
  const Ray sideways({-10.f, 0.6f, 0.f}, {1.f, 0.f, 0.f});
  const Ray level({-10.f, 0.f, 0.f}, {1.f, 0.f, 0.f});
  // The direction is not of unit length, yet distances are expected in world units: the origin is
  // sqrt(200) away.
  const Ray diagonal({-10.f, -10.f, 0.f}, {1.f, 1.f, 0.f});
  // The distance is 10 less the reach of the box towards the ray. Scaled by 4 along x it reaches
  // 2, giving 8; with its centre offset by 0.5 and a scale of 2, the centre moves to x = 1 and the
  // near face to x = 0, giving 10.
  const Case cases[] = {
      {"plain box misses above", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, sideways, false, 0, {}},
      {"taller box hits", {0, 0, 0}, {1, 2, 1}, {0, 0, 0}, sideways, true, 9.5f, {-1, 0, 0}},
      {"wider box hits earlier", {0, 0, 0}, {4, 2, 1}, {0, 0, 0}, sideways, true, 8.f, {-1, 0, 0}},
      {"offset centre scales too",
       {0, 0, 0},
       {2, 1, 1},
       {0.5f, 0, 0},
       level,
       true,
       10.f,
       {-1, 0, 0}},
      // Turned 45 degrees its corner points at the ray: it reaches up to 0.707.
      {"turned box hits its corner",
       {0, 0, 45},
       {1, 1, 1},
       {0, 0, 0},
       sideways,
       true,
       10.f - (0.7071f - 0.6f),
       glm::normalize(glm::vec3(-1, 1, 0))},
      // Along the diagonal an upright box is met at its corner; turned 45 degrees, at a face
      // half a unit from the centre.
      {"diagonal meets corner",
       {0, 0, 0},
       {1, 1, 1},
       {0, 0, 0},
       diagonal,
       true,
       std::sqrt(200.f) - std::sqrt(0.5f),
       glm::vec3(0.f)},
      {"diagonal meets turned face",
       {0, 0, 45},
       {1, 1, 1},
       {0, 0, 0},
       diagonal,
       true,
       std::sqrt(200.f) - 0.5f,
       glm::normalize(glm::vec3(-1, -1, 0))},
      {"flattened box is not hit", {0, 0, 0}, {1, 0, 1}, {0, 0, 0}, sideways, false, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoxCollider* box = Box("Box", glm::vec3(0.f));
    box->center = c.center;
    box->transform().SetEulerAngles(c.euler);
    box->transform().SetLocalScale(c.scale);
    RaycastHit hit;
    ASSERT_EQ(Physics::Raycast(c.ray, hit), c.hits);
    if (c.hits) {
      EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
      ExpectNear(hit.point, c.ray.GetPoint(c.distance));
      if (c.normal != glm::vec3(0.f)) ExpectNear(hit.normal, c.normal);
    }
    // Takes this box out of the next case, whose ray could otherwise hit it.
    box->sceneObject().SetActive(false);
  }
}

TEST_F(RayCasts, SpheresGrowWithTheLargestScaleAxis) {
  auto* ball = Object("Ball", {0.f, 0.f, 0.f})->AddComponent<SphereCollider>();
  ball->transform().SetLocalScale({1.f, 3.f, 1.f});
  const Ray high({0.f, 1.2f, -10.f}, {0.f, 0.f, 1.f});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(high, hit));
  // The scale of 3 makes the radius 1.5. At height 1.2 the surface is sqrt(2.25 - 1.44) = 0.9
  // before the centre, so the distance is 9.1; an unscaled ball would be missed.
  EXPECT_NEAR(hit.distance, 10.f - std::sqrt(1.5f * 1.5f - 1.2f * 1.2f), 1e-4f);
  ExpectNear(hit.normal, glm::normalize(hit.point));
}

TEST_F(RayCasts, MissesFarAwayBehindAndFromInside) {
  Box("Box", {0.f, 0.f, 0.f});
  RaycastHit hit;
  hit.distance = -1.f;
  EXPECT_FALSE(Physics::Raycast(Ray({5.f, 0.f, -10.f}, {0.f, 0.f, 1.f}), hit)) << "beside it";
  // The front face is 9.5 away, between this limit and the next.
  EXPECT_FALSE(Physics::Raycast(kAlongZ, 9.4f, hit)) << "short of it";
  EXPECT_TRUE(Physics::Raycast(kAlongZ, 9.6f, hit)) << "just reaching it";
  // The hit just above wrote its own distance, so the marker is set again for the misses that
  // follow.
  hit.distance = -1.f;
  EXPECT_FALSE(Physics::Raycast(Ray({0.f, 0.f, 10.f}, {0.f, 0.f, 1.f}), hit)) << "behind the ray";
  EXPECT_FALSE(Physics::Raycast(Ray({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}), hit)) << "from inside";
  EXPECT_FALSE(Physics::Raycast(Ray({0.f, 0.f, -10.f}, {0.f, 0.f, 0.f}), hit)) << "no direction";
  EXPECT_FLOAT_EQ(hit.distance, -1.f) << "a miss leaves the hit alone";
}
