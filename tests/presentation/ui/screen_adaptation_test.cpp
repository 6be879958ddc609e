/*
 * Tests how the UI adapts to the screen: the bands outside the safe area, the panels and labels
 * that dodge a notch, orientation events, the fit of a canvas to screens of different shapes, and
 * a few rect, camera and tap helpers. Tests set the size and safe area of the engine's screen,
 * then let a frame step or an object's activation apply them, and compare the resulting rects.
 * Three units meet here: screen pixels, reference units for the bands, and canvas units for
 * layout. World corners are in pixels, so canvas lengths are multiplied by the canvas scale before
 * they are compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "framework/register_types.h"
#include "presentation/register_types.h"
#include "presentation/ui/non_drawing_graphic.h"
#include "presentation/ui/notch_screen_panel.h"
#include "presentation/ui/notch_screen_position.h"
#include "presentation/ui/reference_fit.h"
#include "presentation/ui/ui_manager.h"
#include "presentation/ui/ui_utils.h"
#include "presentation/ui/wide_placement.h"
#include "tests/support/engine_fixture.h"

namespace {

// Adds the UI system and registers the framework and presentation types before it creates the
// manager, so tests start with a working UIManager but without a canvas.
class ScreenTest : public testing_support::EngineTest {
 protected:
  ScreenTest() : ui(engine::AddUiSystem(engine())) {
    RegisterFrameworkTypes();
    RegisterPresentationTypes();
    manager = scene().CreateObject("UI")->AddComponent<UIManager>();
  }

  // The safe area is x, y, width and height in pixels, with y counted up from the bottom edge. On
  // a 2400 tall screen {0, 48, 1080, 2272} leaves 48 pixels below and 80 above.
  void SetScreen(int width, int height, glm::vec4 safe) {
    engine().screen().width = width;
    engine().screen().height = height;
    engine().screen().safeArea = safe;
  }

  engine::SceneObject* MakeRect(const char* name, engine::SceneObject* parent = nullptr) {
    engine::SceneObject* object =
        scene().CreateObject(name, std::make_unique<engine::RectTransform>());
    if (parent) object->transform().SetParent(&parent->transform(), false);
    return object;
  }
  // The cast is unchecked. It holds for objects from MakeRect, which are created with a
  // RectTransform; an object made by a plain CreateObject must not be passed in.
  static engine::RectTransform& Rect(engine::SceneObject* object) {
    return static_cast<engine::RectTransform&>(object->transform());
  }
  // A root canvas "Canvas" with a scaler and a fit whose wide layout starts at 1.3:1, 1000 tall.
  ReferenceFit* MakeFittedCanvas() {
    engine::SceneObject* root = MakeRect("Canvas");
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>();
    auto* fit = root->AddComponent<ReferenceFit>();
    fit->wideAspect = 1.3f;
    fit->wideHeight = 1000.f;
    return fit;
  }

  engine::UiSystem& ui;
  UIManager* manager = nullptr;
};

// The screen and safe area are in pixels, while notch and bottom are the expected results in
// reference units.
struct BandCase {
  const char* what;
  int width, height;
  glm::vec4 safe;
  float referenceHeight;
  float notch, bottom;
};

TEST_F(ScreenTest, BandsAreMeasuredInReferenceUnits) {
  // A band becomes reference units by multiplying with reference height / screen height: 48 pixels
  // give 48 * 1280 / 2400 = 25.6, and 80 pixels against a reference of 1920 give 64. The reference
  // width stays at 720 throughout.
  const BandCase cases[] = {
      {"whole screen safe", 1080, 2400, {0, 0, 1080, 2400}, 1280, 0.f, 0.f},
      {"80 pixels of notch", 1080, 2400, {0, 0, 1080, 2320}, 1280, 80.f * 1280.f / 2400.f, 0.f},
      {"48 pixels at the bottom", 1080, 2400, {0, 48, 1080, 2352}, 1280, 0.f, 25.6f},
      {"both bands", 1080, 2400, {0, 48, 1080, 2272}, 1280, 42.6667f, 25.6f},
      {"another reference height", 1080, 2400, {0, 0, 1080, 2320}, 1920, 64.f, 0.f},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetScreen(c.width, c.height, c.safe);
    manager->referenceResolution = {720.f, c.referenceHeight};
    EXPECT_NEAR(manager->GetNotchHeight(), c.notch, 1e-3f);
    EXPECT_NEAR(manager->GetSafeAreaStartY(), c.bottom, 1e-3f);
  }
  // Ties the formula used in the table to a plain number, so that the two cannot be wrong
  // together.
  EXPECT_NEAR(80.f * 1280.f / 2400.f, 42.67f, 5e-3f);
}

TEST_F(ScreenTest, SetResolutionStoresEvenWithoutListenersAndTellsThemWhenThere) {
  SetScreen(1080, 2400, {0, 0, 1080, 2320});
  manager->SetResolution({1080.f, 1920.f});
  EXPECT_EQ(manager->referenceResolution, glm::vec2(1080.f, 1920.f));
  EXPECT_NEAR(manager->GetNotchHeight(), 64.f, 1e-3f);

  std::vector<glm::vec2> heard;
  const int token =
      manager->eventChangeResolution.Subscribe([&](glm::vec2 r) { heard.push_back(r); });
  manager->SetResolution({720.f, 1280.f});
  manager->eventChangeResolution.Unsubscribe(token);
  // Sent after unsubscribing, so it must not be heard. The list also lacks the first call, which
  // came before the subscription.
  manager->SetResolution({1.f, 2.f});
  EXPECT_EQ(heard, (std::vector<glm::vec2>{{720.f, 1280.f}}));
}

TEST_F(ScreenTest, NotchedPanelsAndPositionsMoveOnceWhenCreated) {
  SetScreen(1080, 2400, {0, 0, 1080, 2320});
  const float notch = manager->GetNotchHeight();
  engine::SceneObject* parent = MakeRect("Parent");
  Rect(parent).SetSizeDelta({720.f, 1280.f});

  // Builds the panel while its object is inactive, because the kind can only be set after the
  // component is added and has to be in place before the component adjusts the rect on activation.
  // Stretched anchors with a zero size delta put both offsets at 0, so whatever they read
  // afterwards is the component's shift.
  auto panel = [&](NotchScreenPanel::SupportNotchType kind) {
    engine::SceneObject* object = MakeRect("Panel", parent);
    object->SetActive(false);
    Rect(object).SetAnchorMin({0.f, 0.f});
    Rect(object).SetAnchorMax({1.f, 1.f});
    Rect(object).SetSizeDelta({0.f, 0.f});
    object->AddComponent<NotchScreenPanel>()->supportNotchType = kind;
    object->SetActive(true);
    return &Rect(object);
  };
  engine::RectTransform* reduced = panel(NotchScreenPanel::SupportNotchType::ReduceTop);
  EXPECT_NEAR(reduced->offsetMax().y, -notch, 1e-4f);
  EXPECT_EQ(reduced->offsetMin().y, 0.f);
  // This kind pushes the bottom edge down and leaves the top alone, so the panel becomes taller
  // than its parent by the notch.
  engine::RectTransform* grown = panel(NotchScreenPanel::SupportNotchType::IncreaseBottom);
  EXPECT_NEAR(grown->offsetMin().y, -notch, 1e-4f);
  EXPECT_EQ(grown->offsetMax().y, 0.f);
  EXPECT_NEAR(grown->rect().size.y, 1280.f + notch, 1e-3f);

  engine::SceneObject* label = MakeRect("Label", parent);
  label->SetActive(false);
  Rect(label).SetAnchoredPosition({30.f, -14.f});
  label->AddComponent<NotchScreenPosition>();
  label->SetActive(true);
  EXPECT_EQ(Rect(label).anchoredPosition().x, 30.f);
  EXPECT_NEAR(Rect(label).anchoredPosition().y, -14.f - notch, 1e-4f);

  // Shown again, or on a later screen: nothing moves a second time.
  label->SetActive(false);
  // The band at the top is now 200 pixels instead of 80, so a component that measured again would
  // move by a visibly different amount.
  SetScreen(1080, 2400, {0, 0, 1080, 2200});
  label->SetActive(true);
  Step(3);
  EXPECT_NEAR(Rect(label).anchoredPosition().y, -14.f - notch, 1e-4f);
  EXPECT_NEAR(reduced->offsetMax().y, -notch, 1e-4f);
}

TEST_F(ScreenTest, WithoutANotchNothingMoves) {
  SetScreen(720, 1280, {0, 0, 720, 1280});
  engine::SceneObject* label = MakeRect("Label");
  label->SetActive(false);
  Rect(label).SetAnchoredPosition({5.f, 6.f});
  label->AddComponent<NotchScreenPosition>();
  label->AddComponent<NotchScreenPanel>();
  label->SetActive(true);
  EXPECT_EQ(Rect(label).anchoredPosition(), glm::vec2(5.f, 6.f));
  // The test never sets a size: 100 by 100 is what a new rect starts with, and the panel component
  // must leave it so.
  EXPECT_EQ(Rect(label).sizeDelta(), glm::vec2(100.f, 100.f));
}

TEST_F(ScreenTest, OrientationListenersHearEachTurnOnce) {
  std::vector<ScreenOrientation> heard;
  SetScreen(720, 1280, {0, 0, 720, 1280});
  manager->CheckOrientation();  // nobody listens: not even measured
  EXPECT_EQ(manager->CurrentOrientationLandscapeOrPortrait, ScreenOrientation::Unknown);

  manager->eventOrientation.Subscribe([&](ScreenOrientation o) { heard.push_back(o); });
  // Ten frames but one event: the first check finds Portrait where Unknown was stored, and the
  // later ones find no difference.
  Step(10);
  EXPECT_EQ(heard, (std::vector<ScreenOrientation>{ScreenOrientation::Portrait}));
  SetScreen(1280, 720, {0, 0, 1280, 720});
  Step(10);
  SetScreen(1000, 1000, {0, 0, 1000, 1000});  // square counts as portrait
  Step(10);
  EXPECT_EQ(heard, (std::vector<ScreenOrientation>{ScreenOrientation::Portrait,
                                                   ScreenOrientation::LandscapeLeft,
                                                   ScreenOrientation::Portrait}));
}

TEST_F(ScreenTest, ALateListenerHearsOnlyWhatDiffersFromTheStoredOrientation) {
  manager->CurrentOrientationLandscapeOrPortrait = ScreenOrientation::Portrait;
  SetScreen(720, 1280, {0, 0, 720, 1280});
  std::vector<ScreenOrientation> heard;
  const int token =
      manager->eventOrientation.Subscribe([&](ScreenOrientation o) { heard.push_back(o); });
  Step(5);
  EXPECT_TRUE(heard.empty());
  manager->eventOrientation.Unsubscribe(token);
  SetScreen(1280, 720, {0, 0, 1280, 720});
  // The stored value goes stale here: it stays Portrait on a landscape screen. That difference is
  // what the next listener is told of in its first frame.
  Step(5);  // untracked while nobody listens
  EXPECT_EQ(manager->CurrentOrientationLandscapeOrPortrait, ScreenOrientation::Portrait);
  manager->eventOrientation.Subscribe([&](ScreenOrientation o) { heard.push_back(o); });
  Step(1);
  EXPECT_EQ(heard, (std::vector<ScreenOrientation>{ScreenOrientation::LandscapeLeft}));
}

// A canvas made for 720x1280 keeps all of it on screen as the screen changes shape: a tall
// phone gets more height, a wide window more width, never less than the reference.
TEST_F(ScreenTest, ReferenceFitKeepsTheWholeReferenceOnScreen) {
  engine::SceneObject* root = MakeRect("Canvas");
  root->AddComponent<engine::Canvas>();
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->matchWidthOrHeight = 1.f;
  // The wide settings keep their defaults here, and even 1280x720 still gets a canvas the full
  // 1280 units tall.
  root->AddComponent<ReferenceFit>();
  struct Shape {
    int width, height;
    glm::vec2 canvas;  // the canvas's size in canvas units
  };
  // The scale is the smaller of width / 720 and height / 1280. For 1080x2400 that is 1.5 rather
  // than 1.875, giving 720 by 1600 units; going by height alone would leave a width of only 576.
  // For 1280x720 it is 0.5625, giving 2275.56 by 1280.
  const Shape shapes[] = {{720, 1280, {720.f, 1280.f}},    {1080, 2400, {720.f, 1600.f}},
                          {1280, 720, {2275.56f, 1280.f}}, {360, 640, {720.f, 1280.f}},
                          {720, 1600, {720.f, 1600.f}},    {800, 800, {1280.f, 1280.f}}};
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    engine().screen().Resize(shape.width, shape.height);
    Step();
    EXPECT_NEAR(Rect(root).sizeDelta().x, shape.canvas.x, 0.01f);
    EXPECT_NEAR(Rect(root).sizeDelta().y, shape.canvas.y, 0.01f);
  }
}

// A wide screen draws the canvas from a reference only wideHeight tall, and every rect with a
// wide placement takes it there (also one enabled later), its children with it; a screen not
// wide enough, or turned back, keeps or gets back the rects as they were made.
TEST_F(ScreenTest, ReferenceFitLaysWideScreensOutApart) {
  auto* fit = MakeFittedCanvas();
  engine::SceneObject* root = &fit->sceneObject();
  engine::SceneObject* button = MakeRect("Button", root);
  // Anchor and pivot at the top centre make the y of -222 the distance from the canvas's top edge
  // to the button's top edge.
  Rect(button).SetAnchorMin({0.5f, 1.f});
  Rect(button).SetAnchorMax({0.5f, 1.f});
  Rect(button).SetPivot({0.5f, 1.f});
  Rect(button).SetSizeDelta({300.f, 70.f});
  Rect(button).SetAnchoredPosition({0.f, -222.f});
  auto* placement = button->AddComponent<WidePlacement>();
  // Anchors at a quarter of the width and half the height. The expected middle lies exactly at
  // half height, so the placement must also bring a centred pivot: with the button's own top pivot
  // the middle would be 40 units lower.
  placement->anchorMin = placement->anchorMax = {0.25f, 0.5f};
  placement->sizeDelta = {320.f, 80.f};
  placement->anchoredPosition = {-160.f, 0.f};
  engine::SceneObject* label = MakeRect("Label", button);
  Rect(label).SetAnchorMin({0.f, 0.f});
  Rect(label).SetAnchorMax({1.f, 1.f});
  Rect(label).SetSizeDelta({0.f, 0.f});
  engine::SceneObject* later = MakeRect("Later", root);
  later->SetActive(false);
  later->AddComponent<WidePlacement>()->anchoredPosition = {50.f, 60.f};

  struct Shape {
    int width, height;
    glm::vec2 canvas;  // the canvas's size in canvas units
    bool wide;
  };
  // The aspect is compared with 1.3: 1024x768 is 1.333 and wide, 1000x800 is 1.25 and not. A wide
  // canvas is 1000 units tall, so 1280x720 gets 1777.78 of width. The last shape repeats the first
  // to show that the button returns to its own layout.
  const Shape shapes[] = {{720, 1280, {720.f, 1280.f}, false},
                          {1280, 720, {1777.78f, 1000.f}, true},
                          {1000, 800, {1600.f, 1280.f}, false},  // 5:4 is not wide enough
                          {1024, 768, {1333.33f, 1000.f}, true},
                          {720, 1280, {720.f, 1280.f}, false}};
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    engine().screen().Resize(shape.width, shape.height);
    Step();
    EXPECT_EQ(fit->IsWide(), shape.wide);
    EXPECT_NEAR(Rect(root).sizeDelta().x, shape.canvas.x, 0.01f);
    EXPECT_NEAR(Rect(root).sizeDelta().y, shape.canvas.y, 0.01f);
    const glm::vec2 screen(static_cast<float>(shape.width), static_cast<float>(shape.height));
    // Pixels per canvas unit. At 1280x720 it is 720 / 1000 = 0.72, so the button is 230.4 pixels
    // wide with its middle at 320 - 115.2 = 204.8.
    const float scale = screen.y / shape.canvas.y;
    const auto corners = Rect(button).GetWorldCorners();
    const glm::vec2 middle = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    const glm::vec2 size = glm::vec2(corners[2]) - glm::vec2(corners[0]);
    if (shape.wide) {
      EXPECT_NEAR(middle.x, screen.x * 0.25f - 160.f * scale, 0.01f);
      EXPECT_NEAR(middle.y, screen.y * 0.5f, 0.01f);
      EXPECT_NEAR(size.x, 320.f * scale, 0.01f);
    } else {
      EXPECT_NEAR(middle.x, screen.x * 0.5f, 0.01f);
      EXPECT_NEAR(corners[2].y, screen.y - 222.f * scale, 0.01f);
      EXPECT_NEAR(size.x, 300.f * scale, 0.01f);
    }
    EXPECT_EQ(Rect(label).GetWorldCorners(), corners) << "the label goes with its button";
  }
  engine().screen().Resize(1280, 720);
  Step();
  // The loop ended on a narrow screen, hence the resize above. The placement must take effect on
  // activation itself, as no step follows.
  later->SetActive(true);
  EXPECT_EQ(Rect(later).anchoredPosition(), glm::vec2(50.f, 60.f));
}

// Where a bottom band is taller than the room the layout keeps for it at the canvas's scale, the
// canvas is lifted just enough and fitted to the screen above: the band then ends where the
// room does. Screens whose fit leaves the room tall enough, wide layouts and a fit without a
// band keep the whole screen.
TEST_F(ScreenTest, ReferenceFitLiftsTheCanvasClearOfABottomBand) {
  auto* fit = MakeFittedCanvas();
  engine::SceneObject* root = &fit->sceneObject();
  fit->bottomRoom = 90.f;
  // The band is in pixels, whereas bottomRoom is in canvas units and shrinks with the canvas
  // scale.
  fit->bottomBand = [](const engine::Screen& screen) { return screen.height > 720 ? 90.f : 50.f; };

  struct Shape {
    int width, height;
    float lift;  // pixels
  };
  // At 800x800 the scale is 0.625, so the room is 56.25 pixels against a band of 90. Lifting also
  // shrinks the canvas, so the missing 33.75 is divided by 1 - 90 / 1280, giving 36.3 and, in
  // whole pixels, 36. At 600x1280 the width sets the scale, which lifting leaves alone, and the
  // lift is simply 90 - 75 = 15.
  const Shape shapes[] = {{720, 1280, 0.f},  {800, 800, 36.f},  {1024, 1024, 19.f},
                          {1000, 900, 29.f}, {600, 1280, 15.f}, {720, 1600, 0.f},
                          {1280, 720, 0.f},  {360, 640, 5.f},   {720, 1280, 0.f}};
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    engine().screen().Resize(shape.width, shape.height);
    Step();
    const auto corners = Rect(root).GetWorldCorners();
    EXPECT_NEAR(corners[0].y, shape.lift, 0.01f);
    EXPECT_NEAR(corners[2].y, static_cast<float>(shape.height), 0.01f);
    EXPECT_NEAR(corners[0].x, 0.f, 0.01f);
    EXPECT_NEAR(corners[2].x, static_cast<float>(shape.width), 0.01f);
    const float scale = Rect(root).lossyScale().y;
    const float band = fit->bottomBand(engine().screen());
    // Half a pixel of slack covers the rounding of the lift: at 800x800, 36 + 90 * 764 / 1280 is
    // 89.72, just short of 90. One pixel less would give 88.72, which the next check requires to
    // be too little.
    EXPECT_GE(shape.lift + 90.f * scale, band - 0.5f) << "the room holds the band";
    if (shape.lift > 0.f) {
      EXPECT_LT(shape.lift - 1.f + 90.f * scale, band) << "lifted no more than needed";
    }
    if (!fit->IsWide()) {
      EXPECT_GE(Rect(root).sizeDelta().x, 720.f - 0.01f);
      EXPECT_GE(Rect(root).sizeDelta().y, 1280.f - 0.01f) << "the whole reference fits";
    }
  }
  fit->bottomBand = nullptr;
  // This size was lifted by 36 pixels above, so an edge back at 0 shows that the lift is undone
  // when the band is removed.
  engine().screen().Resize(800, 800);
  Step();
  EXPECT_NEAR(Rect(root).GetWorldCorners()[0].y, 0.f, 0.01f);
}

TEST_F(ScreenTest, SetPivotKeepsTheRectsCorners) {
  engine::SceneObject* object = MakeRect("Rect");
  Rect(object).SetSizeDelta({200.f, 100.f});
  const auto before = Rect(object).GetWorldCorners();
  UIUtils::SetPivot(&Rect(object), {0.f, 0.f});
  EXPECT_EQ(Rect(object).pivot(), glm::vec2(0.f, 0.f));
  // The pivot goes from the centre of a 200 by 100 rect to its lower left corner, so the position
  // has to follow by half the size for the corners to stay put.
  EXPECT_EQ(glm::vec2(Rect(object).localPosition()), glm::vec2(-100.f, -50.f));
  EXPECT_EQ(Rect(object).GetWorldCorners(), before);
  // A null rect is accepted; the test only asks that the call returns.
  UIUtils::SetPivot(nullptr, {1.f, 1.f});
}

TEST_F(ScreenTest, CanvasCameraIsLookedForAmongTheAncestorsOnly) {
  engine::SceneObject* canvasObject = MakeRect("Canvas");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  auto* camera = scene().CreateObject("Eye")->AddComponent<engine::Camera>();
  canvas->worldCamera = camera;
  engine::SceneObject* child = MakeRect("Child", canvasObject);
  engine::SceneObject* grandchild = MakeRect("Grandchild", child);

  EXPECT_EQ(UIUtils::GetCanvasCamera(grandchild->transform()), camera);
  EXPECT_EQ(UIUtils::GetCanvasCamera(child->transform()), camera);
  // The search begins at the parent, so the canvas's own transform finds nothing although the
  // canvas has a camera.
  EXPECT_EQ(UIUtils::GetCanvasCamera(canvasObject->transform()), nullptr);
  canvas->worldCamera = nullptr;  // a plain screen overlay
  EXPECT_EQ(UIUtils::GetCanvasCamera(child->transform()), nullptr);
}

TEST_F(ScreenTest, NonDrawingGraphicDrawsNothingButCatchesTaps) {
  engine::SceneObject* canvasObject = MakeRect("Canvas");
  canvasObject->AddComponent<engine::Canvas>();
  canvasObject->AddComponent<engine::GraphicRaycaster>();
  engine::SceneObject* area = MakeRect("Area", canvasObject);
  Rect(area).SetSizeDelta({200.f, 200.f});
  area->AddComponent<NonDrawingGraphic>();
  int clicks = 0;
  area->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });

  engine::DrawList list;
  area->GetComponent<NonDrawingGraphic>()->AppendDrawItems({}, list);
  EXPECT_TRUE(list.items.empty());
  // A tap is only queued here; the step that follows delivers it, so the count must be read after
  // it.
  engine().input().PushTap({360.f, 640.f});
  Step();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
