#include <gmock/gmock.h>

#include "engine/render/sprite_renderer.h"
#include "engine/render/world_draw.h"
#include "render_fixture.h"

using engine::DrawItem;
using engine::DrawList;
using engine::SpriteRenderer;

namespace {

class WorldDrawing : public render_test::RenderTest {
 protected:
  // A renderer told apart by the red channel of its tint.
  SpriteRenderer* Renderer(float id, glm::vec3 position, int sortingOrder = 0) {
    auto* renderer = Object("Sprite", position)->AddComponent<SpriteRenderer>();
    renderer->sprite = sprite_;
    renderer->color = {id, 1.f, 1.f, 1.f};
    renderer->sortingOrder = sortingOrder;
    return renderer;
  }

  std::vector<float> DrawnIds() {
    DrawList list;
    engine::ComposeFrame(engine(), list);
    std::vector<float> ids;
    for (const DrawItem& item : list.items)
      ids.push_back(item.color.r);
    return ids;
  }

  engine::Sprite* sprite_ = MakeSprite(64, 32, 64.f);
};

// An overlay source that adds one plain quad tinted by its id.
class Overlay final : public engine::EngineSystem, public engine::OverlaySource {
 public:
  explicit Overlay(float id) : id_(id) {}
  void OnStage(engine::FrameStage) override {}
  void CollectOverlay(DrawList& list) override {
    DrawItem item;
    item.color = {id_, 0.f, 0.f, 1.f};
    list.items.push_back(item);
  }

 private:
  float id_;
};

void ExpectCorners(const DrawItem& item, const std::vector<glm::vec2>& expected) {
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(item.corners[i].x, expected[static_cast<std::size_t>(i)].x, 1e-2f);
    EXPECT_NEAR(item.corners[i].y, expected[static_cast<std::size_t>(i)].y, 1e-2f);
  }
}

}  // namespace

TEST_F(WorldDrawing, SortsByOrderThenBackToFrontAlongTheCamera) {
  MainCamera();
  Renderer(0.1f, {0, 0, 0}, 1);
  Renderer(0.2f, {0, 0, 5}, 0);   // far
  Renderer(0.3f, {0, 0, -5}, 0);  // near
  Renderer(0.4f, {0, 0, -5}, 0);  // as near: scene order
  Renderer(0.5f, {0, 0, 9}, -2);
  EXPECT_THAT(DrawnIds(), testing::ElementsAre(0.5f, 0.2f, 0.3f, 0.4f, 0.1f));
}

TEST_F(WorldDrawing, DepthIsMeasuredAlongTheCamerasForward) {
  // Looking along -z, the object at z = +5 is the nearer.
  MainCamera({0, 0, 10}, {0, 180, 0});
  Renderer(0.1f, {0, 0, 5});
  Renderer(0.2f, {0, 0, -5});
  EXPECT_THAT(DrawnIds(), testing::ElementsAre(0.2f, 0.1f));
}

TEST_F(WorldDrawing, LeavesOutWhatShouldNotShow) {
  MainCamera();
  Renderer(0.1f, {0, 0, 0})->SetEnabled(false);
  Renderer(0.2f, {0, 0, 0})->sceneObject().SetActive(false);
  Renderer(0.3f, {0, 0, 0})->sprite = nullptr;
  Renderer(0.4f, {20, 0, 0});    // beyond the right edge
  Renderer(0.5f, {2.9f, 0, 0});  // overlapping the right edge
  EXPECT_THAT(DrawnIds(), testing::ElementsAre(0.5f));
}

TEST_F(WorldDrawing, CornersFollowPivotObjectAndCameraTurns) {
  // 128 pixels a unit: the 64 x 32 sprite at 64 pixels a unit is 128 x 64 on screen.
  engine::Camera* camera = MainCamera();
  SpriteRenderer* renderer = Renderer(0.1f, {1, 0, 0});
  DrawList list;
  engine::CollectWorldSprites(*camera, list);
  ASSERT_EQ(list.items.size(), 1u);
  ExpectCorners(list.items[0], {{424, 608}, {424, 672}, {552, 672}, {552, 608}});
  EXPECT_EQ(list.items[0].texture, sprite_->texture.Get());

  sprite_->pivot = {0.f, 0.f};
  list.Clear();
  engine::CollectWorldSprites(*camera, list);
  ExpectCorners(list.items[0], {{488, 640}, {488, 704}, {616, 704}, {616, 640}});

  // The object turned a quarter: its bottom-left corner goes to the bottom-right.
  renderer->transform().SetEulerAngles({0, 0, 90});
  list.Clear();
  engine::CollectWorldSprites(*camera, list);
  ExpectCorners(list.items[0], {{488, 640}, {424, 640}, {424, 768}, {488, 768}});

  // The camera turned the same way undoes it on screen, around the screen's centre.
  camera->transform().SetEulerAngles({0, 0, 90});
  list.Clear();
  engine::CollectWorldSprites(*camera, list);
  ExpectCorners(list.items[0], {{360, 512}, {360, 576}, {488, 576}, {488, 512}});
}

TEST_F(WorldDrawing, SpriteRectBecomesTheQuadsUvAndSize) {
  engine::Camera* camera = MainCamera();
  engine::Sprite* sheet = MakeSprite(256, 128, 64.f);
  sheet->rect = {64.f, 32.f, 64.f, 32.f};
  auto* renderer = Object("Cell")->AddComponent<SpriteRenderer>();
  renderer->sprite = sheet;
  DrawList list;
  engine::CollectWorldSprites(*camera, list);
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_EQ(list.items[0].uv, glm::vec4(0.25f, 0.25f, 0.5f, 0.5f));
  ExpectCorners(list.items[0], {{296, 608}, {296, 672}, {424, 672}, {424, 608}});
}

TEST_F(WorldDrawing, OverlaysComeAfterTheWorldInTheOrderTheyWereAdded) {
  engine().AddSystem(std::make_unique<Overlay>(0.7f), engine::FrameStage::Draw);
  engine().AddSystem(std::make_unique<Overlay>(0.8f), engine::FrameStage::Draw);
  Renderer(0.1f, {0, 0, 0});
  // No camera: no world, overlays all the same, on black.
  DrawList list;
  EXPECT_EQ(engine::ComposeFrame(engine(), list), (engine::Color{0.f, 0.f, 0.f, 1.f}));
  ASSERT_EQ(list.items.size(), 2u);

  engine::Camera* camera = MainCamera();
  camera->backgroundColor = {0.1f, 0.2f, 0.3f, 1.f};
  EXPECT_EQ(engine::ComposeFrame(engine(), list), camera->backgroundColor);
  EXPECT_THAT(DrawnIds(), testing::ElementsAre(0.1f, 0.7f, 0.8f));
}
