/*
 * Builds small canvases, runs a frame and inspects the draw items that the UI system collects from
 * them. The tests rely on the order of the items, since later ones are drawn over earlier ones,
 * and on what each item carries: corners in screen pixels, a colour with tint and group alpha
 * worked in, text runs and texture coordinates. Changes to the scene are followed by a Step before
 * the next Collect, so that layout is up to date.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/draw_list.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Color;
using engine::DrawItem;

class CanvasDrawing : public ui_test::UiTest {
 protected:
  // Starts from an empty list, so item counts and indices refer to this one collection.
  engine::DrawList Collect() {
    engine::DrawList list;
    ui.CollectOverlay(list);
    return list;
  }
};

void ExpectColorNear(const Color& actual, const Color& expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f);
  EXPECT_NEAR(actual.g, expected.g, 1e-5f);
  EXPECT_NEAR(actual.b, expected.b, 1e-5f);
  EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST_F(CanvasDrawing, CanvasesBySortingOrderChildrenOverParents) {
  // The front canvas is made first on purpose: creation order alone would put its blue image at
  // the start of the list, while its sorting order of 1 puts it last.
  engine::SceneObject* front = MakeCanvas("front", 1);
  MakeImage("frontImage", front)->color = {0, 0, 1, 1};
  engine::SceneObject* back = MakeCanvas("back", 0);
  engine::Image* parent = MakeImage("parent", back);
  parent->color = {1, 0, 0, 1};
  MakeImage("child", &parent->sceneObject())->color = {0, 1, 0, 1};
  MakeImage("hidden", back)->sceneObject().SetActive(false);
  MakeImage("disabled", back)->SetEnabled(false);
  Step();

  const engine::DrawList list = Collect();
  ASSERT_EQ(list.items.size(), 3u);
  EXPECT_EQ(list.items[0].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(list.items[1].color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(list.items[2].color, (Color{0, 0, 1, 1}));
}

TEST_F(CanvasDrawing, QuadsAreInScreenPixelsFromTheBottomLeft) {
  engine::SceneObject* canvas = MakeCanvas("canvas");
  MakeImage("image", canvas, {-100, 200}, {60, 40});
  Step();
  // Taken by value, because the list returned by Collect is a temporary and a reference into it
  // would dangle after this statement. The centre of the 720x1280 screen is (360, 640), so the
  // image is centred on (260, 840) and reaches 30 pixels sideways and 20 up and down.
  const DrawItem item = Collect().items.at(0);
  EXPECT_EQ(item.kind, DrawItem::Kind::Quad);
  EXPECT_EQ(item.texture, nullptr);
  EXPECT_EQ(item.corners[0], glm::vec2(230, 820));  // bottom-left
  EXPECT_EQ(item.corners[1], glm::vec2(230, 860));  // top-left
  EXPECT_EQ(item.corners[2], glm::vec2(290, 860));  // top-right
  EXPECT_EQ(item.corners[3], glm::vec2(290, 820));  // bottom-right
}

TEST_F(CanvasDrawing, GroupAlphasAndStateTintMultiplyIntoTheColour) {
  engine::SceneObject* canvas = MakeCanvas("canvas");
  canvas->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
  engine::Image* panel = MakeImage("panel", canvas);
  panel->color = {1, 1, 1, 0.8f};
  panel->sceneObject().AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
  engine::Image* tinted = MakeImage("tinted", &panel->sceneObject());
  tinted->stateTint = {0.5f, 0.5f, 0.5f, 1.f};
  engine::SceneObject* own = MakeRect("own", &panel->sceneObject());
  // Ignoring the parent groups cuts both 0.5 factors out for this object, so its image comes out
  // at full alpha.
  own->AddComponent<engine::CanvasGroup>()->SetIgnoreParentGroups(true);
  own->AddComponent<engine::Image>();
  engine::SceneObject* gone = MakeRect("gone", canvas);
  gone->AddComponent<engine::CanvasGroup>()->alpha = 0.f;
  gone->AddComponent<engine::Image>();
  Step();

  const engine::DrawList list = Collect();
  ASSERT_EQ(list.items.size(), 3u);  // the fully faded one is not drawn
  // The alpha is 0.5 from the canvas, 0.5 from the panel's group and 0.8 from the image: 0.2. The
  // tinted child below takes the two groups but not the panel's own colour, which leaves 0.25.
  ExpectColorNear(list.items[0].color, {1, 1, 1, 0.2f});
  ExpectColorNear(list.items[1].color, {0.5f, 0.5f, 0.5f, 0.25f});
  ExpectColorNear(list.items[2].color, {1, 1, 1, 1});
}

TEST_F(CanvasDrawing, TextCarriesRunsAndPixelFontSize) {
  // Both sides are 1.5 times the 720x1280 reference, so the scale is 1.5 whichever side the scaler
  // matches.
  engine().screen().Resize(1080, 1920);
  engine::SceneObject* canvas = MakeCanvas("canvas");
  canvas->AddComponent<engine::CanvasScaler>();
  canvas->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
  auto* label = MakeRect("label", canvas, {0, 0}, {300, 80})->AddComponent<engine::Text>();
  label->text = "Score <color=yellow>12</color>";
  label->color = {0.2f, 0.2f, 0.2f, 1.f};
  label->fontSize = 32.f;
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->bold = true;
  auto* plain = MakeRect("plain", canvas)->AddComponent<engine::Text>();
  plain->text = "<color=red>as written</color>";
  plain->richText = false;
  Step();

  const engine::DrawList list = Collect();
  ASSERT_EQ(list.items.size(), 2u);
  const DrawItem& item = list.items[0];
  EXPECT_EQ(item.kind, DrawItem::Kind::Text);
  ASSERT_EQ(item.runs.size(), 2u);
  EXPECT_EQ(item.runs[0].text, "Score ");
  EXPECT_EQ(item.runs[0].color, label->color);
  EXPECT_EQ(item.runs[1].text, "12");
  EXPECT_EQ(item.runs[1].color, Color::FromBytes(255, 255, 0));
  // The group's fade travels in the item's colour, while the runs keep the label's and the tag's
  // colours as they are. Whoever draws the text has to combine the two.
  ExpectColorNear(item.color, {1, 1, 1, 0.5f});
  EXPECT_FLOAT_EQ(item.fontSize, 48.f);  // 1.5 screen pixels per canvas unit
  EXPECT_EQ(item.alignment, engine::TextAnchor::MiddleCenter);
  EXPECT_TRUE(item.bold);
  // 300 canvas units times 1.5.
  EXPECT_NEAR(item.corners[2].x - item.corners[0].x, 450.f, 1e-3f);

  ASSERT_EQ(list.items[1].runs.size(), 1u);
  // With rich text off the markup is ordinary text, so it stays in one run with its tags.
  EXPECT_EQ(list.items[1].runs[0].text, "<color=red>as written</color>");
}

// The runs are kept from one frame to the next; each of what they come from redraws them.
TEST_F(CanvasDrawing, TextRunsFollowEveryChangeOfTextColourAndRichText) {
  engine::SceneObject* canvas = MakeCanvas("canvas");
  auto* label = MakeRect("label", canvas)->AddComponent<engine::Text>();
  label->text = "<color=red>a</color>b";
  label->color = {0.2f, 0.2f, 0.2f, 1.f};
  // Runs one frame, then returns a copy of the only item's runs. With no item it returns an empty
  // vector, so check the size before indexing.
  const auto runs = [&] {
    Step();
    const engine::DrawList list = Collect();
    EXPECT_EQ(list.items.size(), 1u);
    return list.items.empty() ? std::vector<engine::TextRun>{} : list.items[0].runs;
  };
  const Color red = Color::FromBytes(255, 0, 0);
  ASSERT_EQ(runs().size(), 2u);
  EXPECT_EQ(runs()[1].text, "b");  // unchanged over frames

  // The new text is as long as the old one, so a check of the length alone would miss the change.
  label->text = "<color=red>a</color>c";
  ASSERT_EQ(runs().size(), 2u);
  EXPECT_EQ(runs()[1].text, "c");

  label->color = {0, 0, 1, 1};
  EXPECT_EQ(runs()[1].color, (Color{0, 0, 1, 1}));
  // The tag's red wins over the label's colour, so only the run outside the tag follows the
  // change.
  EXPECT_EQ(runs()[0].color, red);

  label->richText = false;
  ASSERT_EQ(runs().size(), 1u);
  EXPECT_EQ(runs()[0].text, "<color=red>a</color>c");
}

TEST_F(CanvasDrawing, SpritesAndRawImagesMapTheirTextureRegion) {
  auto texture = std::make_unique<engine::Texture>(64, 32);
  auto sprite = std::make_unique<engine::Sprite>();
  sprite->texture = texture.get();
  // x, y, width and height in texels of the 64x32 texture: u runs from 16/64 = 0.25 to 48/64 =
  // 0.75 and v from 0 to 16/32 = 0.5.
  sprite->rect = {16, 0, 32, 16};
  engine::SceneObject* canvas = MakeCanvas("canvas");
  MakeImage("sprite", canvas)->sprite = sprite.get();
  auto* raw = MakeRect("raw", canvas)->AddComponent<engine::RawImage>();
  raw->texture = texture.get();
  raw->uvRect = {0.f, 0.f, 0.5f, 0.5f};  // the bottom-left quarter
  Step();

  const engine::DrawList list = Collect();
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_EQ(list.items[0].texture, texture.get());
  EXPECT_EQ(list.items[0].uv, glm::vec4(0.25f, 0.f, 0.75f, 0.5f));
  EXPECT_EQ(list.items[1].texture, texture.get());
  // A draw item's v counts down from the top while uvRect counts up from the bottom, so the lower
  // half, 0 to 0.5, turns into 0.5 to 1.
  EXPECT_EQ(list.items[1].uv, glm::vec4(0.f, 0.5f, 0.5f, 1.f));
}

}  // namespace
