#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/camera.h"
#include "render_fixture.h"

using engine::Camera;
using render_test::ExpectNear;

namespace {

class CameraMaths : public render_test::RenderTest {};

// At 720 x 1280 an orthographic size of 5 shows 10 units of height and 5.625 of width.
constexpr float kHalfWidth = 5.f * 720.f / 1280.f;

}  // namespace

TEST_F(CameraMaths, ViewportPointsMapToKnownWorldPoints) {
  struct Case {
    const char* name;
    glm::vec3 position;
    glm::vec3 euler;
    bool orthographic;
    float fieldOfView;
    glm::vec3 viewport;
    glm::vec3 world;
  };
  const Case cases[] = {
      {"centre", {0, 0, -10}, {0, 0, 0}, true, 60, {0.5f, 0.5f, 10}, {0, 0, 0}},
      {"top right", {0, 0, -10}, {0, 0, 0}, true, 60, {1, 1, 10}, {kHalfWidth, 5, 0}},
      {"bottom left, nearer",
       {1, 2, -10},
       {0, 0, 0},
       true,
       60,
       {0, 0, 4},
       {1 - kHalfWidth, -3, -6}},
      // Rolled a quarter turn: the screen's right edge shows the world above the camera.
      {"rolled 90", {0, 0, -10}, {0, 0, 90}, true, 60, {1, 0.5f, 10}, {0, kHalfWidth, 0}},
      // Turned round to look along -z: the screen's right is the world's -x.
      {"turned 180", {0, 0, 10}, {0, 180, 0}, true, 60, {1, 0.5f, 3}, {-kHalfWidth, 0, 7}},
      // Perspective, 90 degrees: the half height at distance d is d.
      {"perspective top", {0, 0, 0}, {0, 0, 0}, false, 90, {0.5f, 1, 2}, {0, 2, 2}},
      {"perspective right",
       {0, 0, 0},
       {0, 0, 0},
       false,
       90,
       {1, 0.5f, 2},
       {2 * 720.f / 1280.f, 0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Camera* camera = MainCamera(c.position, c.euler);
    camera->orthographic = c.orthographic;
    camera->fieldOfView = c.fieldOfView;
    ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world);
    ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport);
    const glm::vec3 screen(c.viewport.x * 720.f, c.viewport.y * 1280.f, c.viewport.z);
    ExpectNear(camera->ScreenToWorldPoint(screen), c.world);
    ExpectNear(camera->WorldToScreenPoint(c.world), screen, 1e-2f);
    camera->sceneObject().SetActive(false);
  }
}

TEST_F(CameraMaths, ShakenCameraRoundTripsEveryPoint) {
  for (bool orthographic : {true, false}) {
    SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
    Camera* camera = MainCamera({0.3f, -1.2f, -8.f}, {4.f, -7.f, 11.f});
    camera->orthographic = orthographic;
    for (glm::vec3 world : {glm::vec3(0.f), glm::vec3(2.f, -3.f, 1.f), glm::vec3(-1.f, 4.f, 5.f)}) {
      ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world);
    }
    camera->sceneObject().SetActive(false);
  }
}

// Projecting many points at once gives exactly the numbers of one at a time: callers may mix
// the two and compare the results.
TEST_F(CameraMaths, PointsProjectedTogetherAreTheSameNumbersAsOneByOne) {
  std::vector<glm::vec3> points;
  for (int i = 0; i < 19; ++i) {  // more than one batch, and a part one
    const float f = static_cast<float>(i);
    points.push_back({std::sin(f) * 4.f, std::cos(f * 1.3f) * 6.f, f * 0.7f - 9.f});
  }
  points.push_back({0.3f, -1.2f, -8.f});  // the camera's own position: the perspective's centre
  for (bool orthographic : {true, false}) {
    SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
    Camera* camera = MainCamera({0.3f, -1.2f, -8.f}, {4.f, -7.f, 11.f});
    camera->orthographic = orthographic;
    const engine::CameraProjection projection(*camera);
    std::vector<glm::vec3> together(points.size());
    projection.ToScreen(points.data(), together.data(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      const glm::vec3 alone = projection.ToScreen(points[i]);
      EXPECT_EQ(together[i], alone) << "point " << i;
    }
    camera->sceneObject().SetActive(false);
  }
}

// Points on, just inside and just outside every edge, far inside and far outside, through a
// turned camera: the first point off screen is the one ToScreen names, point by point.
TEST_F(CameraMaths, TheFirstPointOffScreenIsTheOneToScreenNames) {
  const glm::vec2 size(720.f, 1280.f);
  const auto offScreen = [&](glm::vec3 p) {
    return p.x < 0.f || p.x > size.x || p.y < 0.f || p.y > size.y;
  };
  for (bool orthographic : {true, false}) {
    SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
    Camera* camera = MainCamera({0.3f, -1.2f, -8.f}, {4.f, -7.f, 11.f});
    camera->orthographic = orthographic;
    const engine::CameraProjection projection(*camera);
    std::vector<glm::vec3> points;
    const glm::vec2 edges[] = {{0.f, 300.f}, {720.f, 900.f},  {200.f, 0.f},   {500.f, 1280.f},
                               {0.f, 0.f},   {720.f, 1280.f}, {360.f, 640.f}, {-4000.f, 640.f}};
    for (glm::vec2 edge : edges) {
      const std::vector<glm::vec3> nudged =
          render_test::NudgedByUlps(camera->ScreenToWorldPoint({edge, 9.f}));
      points.insert(points.end(), nudged.begin(), nudged.end());
    }
    int offCount = 0;
    for (const glm::vec3& point : points)
      offCount += offScreen(projection.ToScreen(point)) ? 1 : 0;
    EXPECT_GT(offCount, 20);  // the nudges cross the edges
    EXPECT_LT(offCount, static_cast<int>(points.size()) - 20);
    // Each point alone, then every run that starts at it.
    for (std::size_t i = 0; i < points.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(projection.FirstOffScreen(&points[i], 1, size),
                offScreen(projection.ToScreen(points[i])) ? 0u : 1u);
      std::size_t expected = points.size() - i;
      for (std::size_t j = i; j < points.size(); ++j) {
        if (offScreen(projection.ToScreen(points[j]))) {
          expected = j - i;
          break;
        }
      }
      EXPECT_EQ(projection.FirstOffScreen(&points[i], points.size() - i, size), expected);
    }
    camera->sceneObject().SetActive(false);
  }
}

// A projection shows the camera it was made from until any of the pose, lens or screen changes,
// to the bit (a zero turned negative counts); where it shows the camera, a new one is equal.
TEST_F(CameraMaths, AProjectionShowsItsCameraUntilAnythingItReadsChanges) {
  struct Case {
    const char* name;
    std::function<void(Camera&, engine::Engine&)> change;
    bool shows;
  };
  const std::vector<Case> cases = {
      {"nothing", [](Camera&, engine::Engine&) {}, true},
      {"the near plane, which it does not read",
       [](Camera& camera, engine::Engine&) { camera.nearClipPlane = 2.f; }, true},
      {"a turn",
       [](Camera& camera, engine::Engine&) {
         camera.transform().SetEulerAngles({4.f, -7.f, 11.5f});
       },
       false},
      {"a move",
       [](Camera& camera, engine::Engine&) {
         camera.transform().SetPosition({0.3f, -1.f, -8.f});
       },
       false},
      {"a negative zero",
       [](Camera& camera, engine::Engine&) {
         camera.transform().SetPosition({0.3f, -1.2f, -0.f});
       },
       false},
      {"the lens", [](Camera& camera, engine::Engine&) { camera.orthographicSize = 4.f; }, false},
      {"perspective", [](Camera& camera, engine::Engine&) { camera.orthographic = false; }, false},
      {"the screen", [](Camera&, engine::Engine& running) { running.screen().Resize(720, 1000); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine().screen().Resize(720, 1280);
    Camera* camera = MainCamera({0.3f, -1.2f, 0.f}, {4.f, -7.f, 11.f});
    const engine::CameraProjection made(*camera);
    c.change(*camera, engine());
    EXPECT_EQ(made.Shows(*camera), c.shows);
    if (made.Shows(*camera)) {
      EXPECT_TRUE(made == engine::CameraProjection(*camera));
    }
    camera->sceneObject().SetActive(false);
  }
  // A perspective camera is told by its field of view.
  Camera* camera = MainCamera();
  camera->orthographic = false;
  const engine::CameraProjection made(*camera);
  camera->orthographicSize = 1.f;
  EXPECT_TRUE(made.Shows(*camera));
  camera->fieldOfView = 50.f;
  EXPECT_FALSE(made.Shows(*camera));
}

TEST_F(CameraMaths, AspectFollowsTheEngineScreen) {
  Camera* camera = MainCamera();
  engine().screen().Resize(1000, 500);
  EXPECT_FLOAT_EQ(camera->aspect(), 2.f);
  ExpectNear(camera->ScreenToWorldPoint({1000.f, 500.f, 10.f}), {10.f, 5.f, 0.f});
}

TEST_F(CameraMaths, ScreenPointRaysLeaveFromTheNearPlaneThroughThePixel) {
  Camera* camera = MainCamera({0, 0, -10}, {0, 0, 30});
  const glm::vec2 pixel(600.f, 200.f);
  const engine::Ray ray = camera->ScreenPointToRay(pixel);
  ExpectNear(ray.origin, camera->ScreenToWorldPoint({pixel, camera->nearClipPlane}));
  ExpectNear(ray.direction, camera->forward());
  // Every point along an orthographic ray lands on the same pixel.
  ExpectNear(camera->WorldToScreenPoint(ray.GetPoint(7.f)), {pixel, camera->nearClipPlane + 7.f},
             1e-2f);

  camera->orthographic = false;
  const engine::Ray fanned = camera->ScreenPointToRay(pixel);
  EXPECT_NEAR(glm::length(fanned.direction), 1.f, 1e-5f);
  const glm::vec3 far = fanned.GetPoint(20.f);
  const glm::vec3 seen = camera->WorldToScreenPoint(far);
  EXPECT_NEAR(seen.x, pixel.x, 1e-2f);
  EXPECT_NEAR(seen.y, pixel.y, 1e-2f);
}

TEST_F(CameraMaths, MainIsTheFirstActiveEnabledTaggedCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Object("No Tag")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), nullptr);

  Camera* first = MainCamera();
  Camera* second = MainCamera();
  EXPECT_EQ(Camera::main(), first);
  first->sceneObject().SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  second->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  first->sceneObject().SetActive(true);
  EXPECT_EQ(Camera::main(), first);
}
