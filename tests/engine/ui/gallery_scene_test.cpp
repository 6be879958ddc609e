/*
 * Loads the Gallery scene without a window and checks that its widgets are wired up, react to taps
 * and clip their content. The fixture's constructor does the loading and runs one frame, so tests
 * start with a finished layout; they look objects up by path under the root canvas and aim their
 * taps at the centres of those objects.
 */
#include <gtest/gtest.h>

#include "engine/anim/register_types.h"
#include "engine/data/asset_database.h"
#include "engine/render/builtin_sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

class GalleryScene : public ui_test::UiTest {
 protected:
  // Types and built-in sprites are put in place before the load, as the scene refers to them. A
  // failed load is only recorded here; each test asserts `loaded` first, because the lookups that
  // follow need the scene.
  GalleryScene() {
    engine::RegisterAnimTypes();  // the gallery animates a few of its images
    engine::AddBuiltInSprites(engine().assets());
    loaded = engine().scenes().LoadScene("Gallery");
    Step();
  }
  // `path` is relative to the root object named "Canvas". The result is null when either is
  // missing, and the tests use it unchecked, so a path must match the scene exactly.
  engine::SceneObject* Find(const char* path) {
    engine::SceneObject* canvas = scene().FindRoot("Canvas");
    engine::Transform* found = canvas ? canvas->transform().Find(path) : nullptr;
    return found ? &found->sceneObject() : nullptr;
  }
  // Corners 0 and 2 are opposite, so their average is the middle whatever the pivot. The result is
  // used directly as a tap position in screen pixels.
  static glm::vec2 CenterOf(engine::SceneObject* object) {
    const auto corners = Rect(object).GetWorldCorners();
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
  }
  bool loaded = false;
};

TEST_F(GalleryScene, LoadsHeadlessWithEveryWidget) {
  ASSERT_TRUE(loaded) << engine().scenes().lastError();
  for (engine::Image* sprite : Find("Sprites")->GetComponentsInChildren<engine::Image>()) {
    EXPECT_TRUE(sprite->sprite.Exists()) << sprite->name();
  }
  EXPECT_EQ(Find("ScrollView/Content")->children().size(), 12u);
  auto* scroll = Find("ScrollView")->GetComponent<engine::ScrollRect>();
  EXPECT_EQ(scroll->content.Get(), &Rect(Find("ScrollView/Content")));
  // 1 is the top of the content, where the view starts.
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1.f);
  auto* toggle = Find("SoundToggle")->GetComponent<engine::Toggle>();
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(toggle->graphic->enabled());
}

TEST_F(GalleryScene, RoutesTapsToItsWidgets) {
  ASSERT_TRUE(loaded) << engine().scenes().lastError();
  int plays = 0;
  int disabled = 0;
  Find("PlayButton")->GetComponent<engine::Button>()->onClick.AddListener([&] { ++plays; });
  // The listener is attached to the disabled button as well, so a count of 0 means the tap was
  // refused and not that nobody listened.
  Find("DisabledButton")->GetComponent<engine::Button>()->onClick.AddListener([&] { ++disabled; });
  Tap(CenterOf(Find("PlayButton")));
  Tap(CenterOf(Find("DisabledButton")));
  EXPECT_EQ(plays, 1);
  EXPECT_EQ(disabled, 0);

  Tap(CenterOf(Find("SoundToggle")));
  EXPECT_FALSE(Find("SoundToggle")->GetComponent<engine::Toggle>()->isOn());
}

TEST_F(GalleryScene, PanelsAreSlicedAndTheScrollViewClipsItsRows) {
  ASSERT_TRUE(loaded) << engine().scenes().lastError();
  EXPECT_EQ(Find("PlayButton")->GetComponent<engine::Image>()->imageType,
            engine::Image::ImageType::Sliced);
  engine::DrawList list;
  ui.CollectOverlay(list);
  const engine::Texture* panel =
      engine().assets().Load<engine::Sprite>(engine::builtin_sprites::kPanel)->texture.Get();
  // A sliced panel is cut into three bands of three parts. Without the middle band 6 parts are
  // left, so seven visible rows give 42.
  int clippedPanelParts = 0;
  for (const engine::DrawItem& item : list.items) {
    if (item.texture == panel && item.clipped) ++clippedPanelParts;
  }
  // Rows 1 to 6 show whole and the seventh in part; the rest are left out. A row is 40 units
  // high, under its two 24-pixel borders, so it has no middle band: six parts each.
  EXPECT_EQ(clippedPanelParts, 7 * 6);

  // The eighth row is on screen below the viewport: a tap there finds no row.
  engine::SceneObject* hidden = Find("ScrollView/Content/Row7");
  const glm::vec2 below = CenterOf(hidden);
  // The point must be on the screen, or finding no row there would prove nothing about clipping.
  ASSERT_GT(below.y, 0.f);
  for (const engine::GraphicHit& hit : ui.RaycastAll(below))
    EXPECT_NE(hit.object, hidden);
  engine::SceneObject* shown = Find("ScrollView/Content/Row0");
  const auto hits = ui.RaycastAll(CenterOf(shown));
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits[0].object, shown);
}

}  // namespace
