/*
 * Checks how a canvas scaler turns a screen size into a scale factor, and how a root canvas then
 * uses it to size itself, place its children and set up its world camera. The first test calls the
 * scaler alone; the others resize the screen, build the objects and run one Step, because the
 * layout they read is made during the frame.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_scaler.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using ui_test::UiTest;

struct ScalerCase {
  int width, height;
  float match;
  float expected;
};

TEST(CanvasScalerFactor, MatchesWidthHeightOrABlend) {
  // The expected values follow from a 720x1280 reference. For 1920x1080 the width ratio is 2.667
  // and the height ratio 0.84375; halfway between them is the geometric mean, sqrt(2.667 *
  // 0.84375) = 1.5, where a plain average would give about 1.755. A zero width falls back to a
  // factor of 1.
  const ScalerCase cases[] = {
      {720, 1280, 0.f, 1.f},       {720, 1280, 1.f, 1.f},   {1080, 1920, 0.f, 1.5f},
      {1080, 1920, 1.f, 1.5f},     {1080, 1920, .5f, 1.5f}, {1920, 1080, 0.f, 1920.f / 720.f},
      {1920, 1080, 1.f, 0.84375f}, {1920, 1080, .5f, 1.5f}, {0, 1280, 0.f, 1.f},
  };
  for (const ScalerCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
    engine::CanvasScaler scaler;
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ScaleFactorFor({c.width, c.height}), c.expected, 1e-5f);
  }
}

class RootCanvas : public UiTest {};

TEST_F(RootCanvas, CoversTheScreenInScaledUnits) {
  engine().screen().Resize(1920, 1080);
  engine::SceneObject* canvas = MakeCanvas("canvas");
  canvas->AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = 1.f;
  engine::SceneObject* fill = MakeFullRect("fill", canvas);
  Step();

  // 1080 / 1280 screen pixels per unit.
  EXPECT_NEAR(Rect(canvas).rect().size.x, 1920.f / 0.84375f, 1e-2f);
  EXPECT_NEAR(Rect(canvas).rect().size.y, 1280.f, 1e-3f);
  // World corners are in screen pixels, unlike the rect sizes above; index 0 is the bottom left
  // and index 2 the top right.
  const auto corners = Rect(fill).GetWorldCorners();
  EXPECT_NEAR(corners[0].x, 0.f, 1e-3f);
  EXPECT_NEAR(corners[0].y, 0.f, 1e-3f);
  EXPECT_NEAR(corners[2].x, 1920.f, 1e-2f);
  EXPECT_NEAR(corners[2].y, 1080.f, 1e-2f);
}

TEST_F(RootCanvas, NestedCanvasIsLaidOutLikeAnyChild) {
  engine::SceneObject* root = MakeCanvas("root");
  engine::SceneObject* nested = MakeRect("nested", root, {100, 0}, {200, 200});
  nested->AddComponent<engine::Canvas>();
  Step();
  EXPECT_FALSE(nested->GetComponent<engine::Canvas>()->isRootCanvas());
  // A root canvas would have been resized to the screen; a nested one keeps the size and position
  // it was given.
  EXPECT_EQ(Rect(nested).rect().size, glm::vec2(200, 200));
  EXPECT_EQ(Rect(nested).anchoredPosition(), glm::vec2(100, 0));
}

TEST_F(RootCanvas, WorldCameraSeesTheCanvasOnePixelAUnit) {
  engine().screen().Resize(1080, 2400);
  engine::SceneObject* canvas = MakeCanvas("canvas");
  canvas->AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = 1.f;
  engine::SceneObject* eye = scene().CreateObject("eye");
  eye->transform().SetPosition({0.f, 0.f, -10.f});
  auto* camera = eye->AddComponent<engine::Camera>();
  // Starts as a perspective camera so that the check below proves the canvas switched it.
  camera->orthographic = false;
  canvas->GetComponent<engine::Canvas>()->worldCamera = camera;
  engine::SceneObject* corner = MakeRect("corner", canvas, {0.f, 0.f}, {10.f, 10.f});
  Rect(corner).SetAnchorMin({1.f, 1.f});
  Rect(corner).SetAnchorMax({1.f, 1.f});
  Step();

  EXPECT_TRUE(camera->orthographic);
  // Half of 1080x2400 in x and y, while the camera keeps its own z of -10.
  EXPECT_EQ(camera->transform().position(), glm::vec3(540.f, 1200.f, -10.f));
  // The corner rect is anchored to the canvas's top right with no offset, so its position must
  // match the top right of the camera's view.
  const glm::vec3 topRight = camera->ViewportToWorldPoint({1.f, 1.f, 10.f});
  EXPECT_NEAR(topRight.x, corner->transform().position().x, 1e-2f);
  EXPECT_NEAR(topRight.y, corner->transform().position().y, 1e-2f);
  const glm::vec3 viewport = camera->WorldToViewportPoint(canvas->transform().position());
  EXPECT_NEAR(viewport.x, 0.5f, 1e-5f);
  EXPECT_NEAR(viewport.y, 0.5f, 1e-5f);
}

}  // namespace
