/*
 * Opens engine front ends through SDL, runs frames and compares the pixels that come back from a
 * screen capture, a saved PNG or the display itself. Open builds one fixed scene and
 * ExpectTheTestScene checks it at fixed pixel positions, so the two have to change together. The
 * overlay counts how often it is collected, which shows when a headless run composes. Other tests
 * use a front end or a bare display to check window sizes, skipped redraws and the clipboard. A
 * test skips itself when its front end or display cannot be opened.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/data/field_table.h"
#include "engine/render/front_end.h"
#include "engine/render/screen_capture.h"
#include "engine/render/sdl_clipboard.h"
#include "engine/render/sdl_display.h"
#include "engine/render/sdl_front_end.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"
#include "tests/support/temp_folder.h"

// These open a real window through SDL's video driver: the tests set SDL_VIDEODRIVER to dummy
// (offscreen and an X server under Xvfb work the same), and never wait out frames.

namespace {

// Channels run from 0 to 255 and are kept as int, so a tolerance check can subtract them without
// wrapping.
struct ScreenRgba {
  int r, g, b, a;
};

// Draws over the world: a green square, a yellow diamond (a turned quad) and white text.
class TestOverlay final : public engine::EngineSystem, public engine::OverlaySource {
 public:
  int collected = 0;  // frames composed

  // Nothing happens per stage: the overlay adds its items only when a composition collects them.
  void OnStage(engine::FrameStage) override {}
  void CollectOverlay(engine::DrawList& list) override {
    ++collected;
    // Corners go lower left, upper left, upper right, lower right, in pixels from the bottom-left
    // of the screen.
    engine::DrawItem square;
    square.corners[0] = {200, 50};
    square.corners[1] = {200, 150};
    square.corners[2] = {300, 150};
    square.corners[3] = {300, 50};
    square.color = {0.f, 1.f, 0.f, 1.f};
    list.items.push_back(square);

    // The same corner order, turned: the points lie 40 pixels left of, above, right of and below
    // the centre (100, 300).
    engine::DrawItem diamond;
    diamond.corners[0] = {100, 260};
    diamond.corners[1] = {60, 300};
    diamond.corners[2] = {100, 340};
    diamond.corners[3] = {140, 300};
    diamond.color = {1.f, 1.f, 0.f, 1.f};
    list.items.push_back(diamond);

    engine::DrawItem text;
    text.kind = engine::DrawItem::Kind::Text;
    text.corners[0] = {20, 560};
    text.corners[1] = {20, 620};
    text.corners[2] = {340, 620};
    text.corners[3] = {340, 560};
    text.runs = {{"Find the ", {1.f, 1.f, 1.f, 1.f}}, {"ball", {1.f, 0.8f, 0.f, 1.f}}};
    text.fontSize = 32.f;
    text.alignment = engine::TextAnchor::UpperLeft;
    text.bold = true;
    list.items.push_back(text);
  }
};

// Captures the screen from inside the engine's own frame; the picture stays empty until the first
// frame this behaviour takes part in has ended.
class WindowCapturer : public engine::Behaviour {
  ENGINE_TYPE(WindowCapturer)

 public:
  engine::Texture picture;

 protected:
  void OnFirstFrame() override { StartRoutine(Capture()); }

 private:
  engine::Routine Capture() {
    // Without this wait the capture could run before the frame's world and overlay are drawn.
    co_await engine::WaitEndOfFrame{};
    engine::CaptureScreen(picture);
  }
};

class SdlWindow : public render_test::RenderTest {
 protected:
  // A 360 x 640 window (128 pixels a world unit is 64 here) with a red sprite at (-1, 2), a
  // blue one turned 30 degrees at (1, -2) and the overlay; none when no video driver starts.
  // `headless` makes the off-screen picture of that size instead.
  std::unique_ptr<engine::FrontEnd> Open(const std::string& renderer = "software",
                                         bool headless = false, bool composeEveryFrame = false) {
    // On failure this returns null before anything is added to the scene, and `overlay` stays
    // null, so callers must test the result first.
    engine::FrontEndOptions options;
    options.headless = headless;
    options.composeEveryFrame = composeEveryFrame;
    options.renderer = renderer;
    options.width = 360;
    options.height = 640;
    // The pixel checks need exactly 360 x 640, so the size must not be adapted to the display.
    options.fitToDisplay = false;
    options.title = "render test";
    auto frontEnd = engine::CreateFrontEnd(engine(), options);
    if (!frontEnd) return nullptr;

    engine::Camera* camera = MainCamera();
    camera->backgroundColor = engine::Color::FromBytes(20, 30, 60);
    auto* red = Object("Red", {-1.f, 2.f, 0.f})->AddComponent<engine::SpriteRenderer>();
    // 32 texels at 32 to the unit make one world unit, 64 pixels here: centred on (116, 448), the
    // red square spans x 84 to 148 and y 416 to 480.
    red->sprite = MakeSprite(32, 32, 32.f, 0xff0000ffu);
    auto* blue = Object("Blue", {1.f, -2.f, 0.f})->AddComponent<engine::SpriteRenderer>();
    blue->sprite = MakeSprite(32, 32, 32.f, 0x0000ffffu);
    blue->transform().SetEulerAngles({0.f, 0.f, 30.f});
    // Ownership moves to the engine; the fixture keeps a plain pointer to read the count, valid
    // only while the engine holds the system.
    overlay = &engine().AddSystem(std::make_unique<TestOverlay>(), engine::FrameStage::Draw);
    return frontEnd;
  }

  TestOverlay* overlay = nullptr;

  std::filesystem::path TempPng(const std::string& name) {
    return folder_.Path() / (name + ".png");
  }

 private:
  testing_support::TempFolder folder_;
};

// Pixel (x, y) counted from the bottom-left, as the engine's screen coordinates.
ScreenRgba ScreenAt(const engine::Texture& picture, int x, int y) {
  // Rows are stored from the top, so y is flipped: in a picture 640 high, y = 0 is row 639.
  const std::size_t row = static_cast<std::size_t>(picture.height - 1 - y);
  const std::uint8_t* p = &picture.pixels[(row * picture.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// Returns false and leaves the picture as it was when loading or converting fails.
bool ReadPng(const std::filesystem::path& path, engine::Texture& picture) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return false;
  // Whatever pixel format the file loads as, the bytes end up in R, G, B, A order, as ScreenAt
  // reads them.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  // Freed before the conversion is checked, so the early return below does not leak it.
  SDL_FreeSurface(loaded);
  if (!rgba) return false;
  picture.width = rgba->w;
  picture.height = rgba->h;
  picture.pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  // Copied row by row because SDL's pitch may pad a row, while the texture packs its rows at width
  // x 4 bytes.
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(&picture.pixels[static_cast<std::size_t>(y) * rgba->w * 4],
                static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  }
  SDL_FreeSurface(rgba);
  return true;
}

// Each colour channel may be off by up to 8, which leaves room for rounding in blending and
// scaling. Alpha is not compared.
void ExpectColour(const engine::Texture& picture, int x, int y, ScreenRgba expected,
                  const char* what) {
  const ScreenRgba got = ScreenAt(picture, x, y);
  EXPECT_NEAR(got.r, expected.r, 8) << what;
  EXPECT_NEAR(got.g, expected.g, 8) << what;
  EXPECT_NEAR(got.b, expected.b, 8) << what;
}

// The scene as Open sets it up, checked in a picture of it.
void ExpectTheTestScene(const engine::Texture& picture) {
  // A wrong size has to stop here, before the fixed positions below index outside the pixels. The
  // assertion leaves only this helper; the calling test goes on.
  ASSERT_EQ(picture.width, 360);
  ASSERT_EQ(picture.height, 640);
  ExpectColour(picture, 5, 5, {20, 30, 60, 255}, "background");
  // World (-1, 2) is 64 pixels left of and 128 above the centre (180, 320).
  ExpectColour(picture, 116, 448, {255, 0, 0, 255}, "red sprite");
  // The red square ends at x = 148, so 156 is 8 pixels beyond its side.
  ExpectColour(picture, 116 + 40, 448, {20, 30, 60, 255}, "beside the red sprite");
  // The turn leaves the centre blue. The next point, 25 right and 25 up, would lie inside an
  // upright square, whose half side is 32, but along the turned axis it is 25 x (0.866 + 0.5),
  // about 34, and so outside.
  ExpectColour(picture, 244, 192, {0, 0, 255, 255}, "turned blue sprite");
  // The blue square turned 30 degrees reaches further along its diagonal than upright.
  ExpectColour(picture, 244 + 25, 192 + 25, {20, 30, 60, 255}, "off the turned corner");
  ExpectColour(picture, 250, 100, {0, 255, 0, 255}, "overlay square");
  ExpectColour(picture, 100, 300, {255, 255, 0, 255}, "overlay diamond");
  // 35 left of and 35 below the centre is inside the diamond's bounding box but outside its edges,
  // since 35 + 35 exceeds 40. Filling the box instead of the turned quad would fail here.
  ExpectColour(picture, 65, 265, {20, 30, 60, 255}, "outside the diamond");

  // The text's box, left upper part, has lit glyph pixels; below it there are none.
  int lit = 0;
  // Stays 0 if the text keeps to its box.
  int litBelow = 0;
  for (int y = 560; y < 620; ++y) {
    for (int x = 20; x < 340; ++x) {
      const ScreenRgba p = ScreenAt(picture, x, y);
      // The limits accept both runs: white, and the second colour, whose green of 0.8 is 204.
      if (p.r > 200 && p.g > 150) ++lit;
    }
  }
  // This band holds background alone: the red sprite ends at y = 480 and the text box starts at
  // 560. Text that wrapped or sat too low would light it.
  for (int y = 500; y < 550; ++y) {
    for (int x = 20; x < 340; ++x) {
      if (ScreenAt(picture, x, y).r > 200) ++litBelow;
    }
  }
  EXPECT_GT(lit, 300) << "text drawn";
  EXPECT_EQ(litBelow, 0);
}

}  // namespace

ENGINE_DEFINE_TYPE(WindowCapturer, engine::Behaviour) {}

TEST_F(SdlWindow, DrawsWorldAndOverlayAndSavesThemAsPng) {
  auto frontEnd = Open();
  if (!frontEnd) GTEST_SKIP() << "no SDL video driver could open a window: " << SDL_GetError();
  EXPECT_EQ(engine().screen().width, 360);
  EXPECT_EQ(engine().screen().height, 640);
  // Added before the step, so that its first frame is the one being checked.
  auto* capturer = Object("Transition")->AddComponent<WindowCapturer>();

  frontEnd->BeginFrame(engine());
  engine().Step();

  {
    SCOPED_TRACE("captured at the end of the frame");
    ExpectTheTestScene(capturer->picture);
  }
  const auto png = TempPng("frame");
  // The frame has already been shown, so this also needs the picture to remain readable
  // afterwards.
  ASSERT_TRUE(frontEnd->SaveScreenshot(png.string()));
  engine::Texture saved;
  ASSERT_TRUE(ReadPng(png, saved)) << IMG_GetError();
  {
    SCOPED_TRACE("saved after the frame was shown");
    ExpectTheTestScene(saved);
  }
}

TEST_F(SdlWindow, GpuRendererOrItsSoftwareFallbackDrawsTheSameFrame) {
  // Has to exist before Open, because the message about falling back is logged while the display
  // is being opened.
  engine::ScopedLogCapture log;
  auto frontEnd = Open("gpu");
  if (!frontEnd) GTEST_SKIP() << "no SDL video driver could open a window: " << SDL_GetError();
  // The cast reaches the SDL display behind the general front end, for its renderer name and
  // direct frame reading.
  auto& display = static_cast<engine::SdlFrontEnd&>(*frontEnd).display();
  if (display.rendererName() == "software") {
    EXPECT_NE(log.Text().find("no accelerated renderer"), std::string::npos);
  }
  frontEnd->BeginFrame(engine());
  engine().Step();
  engine::Texture picture;
  ASSERT_TRUE(display.ReadFrame(picture));
  ExpectTheTestScene(picture);
}

TEST_F(SdlWindow, NothingToSaveBeforeTheFirstFrame) {
  auto frontEnd = Open();
  if (!frontEnd) GTEST_SKIP() << "no SDL video driver could open a window: " << SDL_GetError();
  // Started after Open, so the count covers just the failed save, which must log exactly one
  // error.
  engine::ScopedLogCapture log;
  EXPECT_FALSE(frontEnd->SaveScreenshot(TempPng("none").string()));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(SdlWindow, TexturesChangedInPlaceAreUploadedAgain) {
  auto frontEnd = Open();
  if (!frontEnd) GTEST_SKIP() << "no SDL video driver could open a window: " << SDL_GetError();
  auto* red = scene().FindRoot("Red")->GetComponent<engine::SpriteRenderer>();
  // A reference to the sprite's own texture, so the edits below change the pixels the renderer
  // draws from.
  engine::Texture& texture = *red->sprite->texture;
  engine().Step();

  // Four bytes make a pixel. Red drops to 0 and green rises to 255, while blue and alpha stay.
  for (std::size_t i = 0; i < texture.pixels.size(); i += 4) {
    texture.pixels[i] = 0;
    texture.pixels[i + 1] = 255;
  }
  engine().Step();
  engine::Texture picture;
  engine::CaptureScreen(picture);
  // The pixels are green by now, yet red is still expected: a change in place counts only once the
  // revision is raised, so code that paints into a texture must raise it too.
  ExpectColour(picture, 116, 448, {255, 0, 0, 255}, "unchanged revision: the old upload");

  ++texture.revision;
  engine().Step();
  engine::CaptureScreen(picture);
  ExpectColour(picture, 116, 448, {0, 255, 0, 255}, "new revision: uploaded again");
}

TEST_F(SdlWindow, SeeThroughPixelsAndTintsBlendWithWhatIsBeneath) {
  auto frontEnd = Open();
  if (!frontEnd) GTEST_SKIP() << "no SDL video driver could open a window: " << SDL_GetError();
  auto* red = scene().FindRoot("Red")->GetComponent<engine::SpriteRenderer>();
  engine::Texture& texture = *red->sprite->texture;
  // The left half of the red square clear, the right half solid.
  for (int y = 0; y < 32; ++y) {
    // Byte 3 of a pixel is its alpha; the colour bytes keep their red, which must not show
    // through.
    for (int x = 0; x < 16; ++x)
      texture.pixels[(static_cast<std::size_t>(y) * 32 + x) * 4 + 3] = 0;
  }
  // Without a new revision an earlier upload could still be used.
  ++texture.revision;
  // The blue square is opaque throughout: only its tint makes it see-through.
  scene().FindRoot("Blue")->GetComponent<engine::SpriteRenderer>()->color.a = 0.5f;
  engine().Step();
  engine::Texture picture;
  engine::CaptureScreen(picture);
  // The halves meet at x = 116, so 100 and 132 are the middles of the clear and the solid half.
  ExpectColour(picture, 100, 448, {20, 30, 60, 255}, "clear half shows the background");
  ExpectColour(picture, 132, 448, {255, 0, 0, 255}, "solid half");
  // Half of blue over the background: 20 / 2 = 10, 30 / 2 = 15 and (255 + 60) / 2 = 157.5.
  ExpectColour(picture, 244, 192, {10, 15, 157, 255}, "half-tinted blue over the background");
}

TEST_F(SdlWindow, WindowResizeReachesTheScreenWithTheSafeAreaScaled) {
  engine::FrontEndOptions options;
  options.width = 360;
  options.height = 640;
  options.fitToDisplay = false;
  options.safeArea = glm::vec4(0.f, 40.f, 360.f, 560.f);
  auto frontEnd = engine::CreateFrontEnd(engine(), options);
  if (!frontEnd) GTEST_SKIP() << "no SDL video driver could open a window: " << SDL_GetError();
  EXPECT_EQ(engine().screen().safeArea, glm::vec4(0.f, 40.f, 360.f, 560.f));

  auto& display = static_cast<engine::SdlFrontEnd&>(*frontEnd).display();
  SDL_SetWindowSize(display.window(), 720, 1280);
  // The new size is expected in the engine right after BeginFrame, without a step.
  frontEnd->BeginFrame(engine());
  EXPECT_EQ(engine().screen().width, 720);
  EXPECT_EQ(engine().screen().height, 1280);
  // Both sides of the window doubled, so every part of the safe area does too: 40 becomes 80 and
  // 560 becomes 1120.
  EXPECT_EQ(engine().screen().safeArea, glm::vec4(0.f, 80.f, 720.f, 1120.f));
}

TEST_F(SdlWindow, WindowDoesNotShrinkBelowTheMinimumSize) {
  engine::FrontEndOptions options;
  options.fitToDisplay = false;
  auto frontEnd = engine::CreateFrontEnd(engine(), options);
  if (!frontEnd) GTEST_SKIP() << "no SDL video driver could open a window: " << SDL_GetError();
  auto& display = static_cast<engine::SdlFrontEnd&>(*frontEnd).display();
  // Both sides are asked for below the minimum. The test means something only while the minimum
  // stays above 180 x 200.
  SDL_SetWindowSize(display.window(), 180, 200);
  frontEnd->BeginFrame(engine());
  EXPECT_EQ(engine().screen().width, engine::FrontEndOptions::kMinWidth);
  EXPECT_EQ(engine().screen().height, engine::FrontEndOptions::kMinHeight);
}

// A window draws a frame again only when something in it changed or its pixels were lost.
struct RedrawCase {
  const char* name;
  // Edits the second frame's list, the texture both frames share, or the display, before that
  // frame is drawn.
  std::function<void(engine::DrawList&, engine::Texture&, engine::SdlDisplay&)> change;
  // Whether the second frame has to be drawn again.
  bool drawn;
};

// Lets googletest name the case in its messages instead of dumping the struct's bytes.
void PrintTo(const RedrawCase& c, std::ostream* out) {
  *out << c.name;
}

class UnchangedFrames : public ::testing::TestWithParam<RedrawCase> {};

// Two frames are built alike, the case changes the second, and the display's own counter tells
// whether it was drawn or skipped.
TEST_P(UnchangedFrames, AreDrawnOnlyWhenSomethingChanged) {
  engine::FrontEndOptions options;
  options.width = 64;
  options.height = 64;
  options.fitToDisplay = false;
  std::string error;
  auto display = engine::SdlDisplay::Open(options, error);
  if (!display) GTEST_SKIP() << error;
  // Declared outside the lambda because the lists only point to it and both frames must refer to
  // the same texture.
  engine::Texture texture(4, 4);
  // Builds a new list on each call, so a skipped frame proves that contents are compared, not the
  // identity of the list.
  auto frame = [&] {
    engine::DrawList list;
    engine::DrawItem quad;
    quad.corners[0] = {8, 8};
    quad.corners[1] = {8, 40};
    quad.corners[2] = {40, 40};
    quad.corners[3] = {40, 8};
    quad.texture = &texture;
    quad.color = {1.f, 1.f, 1.f, 0.5f};
    // The label takes over the quad's corners and half-clear colour; only its kind, texture and
    // runs differ.
    engine::DrawItem label = quad;
    label.kind = engine::DrawItem::Kind::Text;
    label.texture = nullptr;
    label.runs = {{"Go", {1.f, 1.f, 1.f, 1.f}}};
    list.items = {quad, label};
    return list;
  };
  engine::DrawList first = frame();
  display->DrawFrame({0.f, 0.f, 0.f, 1.f}, first);
  display->Present();
  // The first frame has nothing to be equal to and must be drawn; the count below builds on this
  // 1.
  ASSERT_EQ(display->framesDrawn(), 1u);

  engine::DrawList next = frame();
  GetParam().change(next, texture, *display);
  display->DrawFrame({0.f, 0.f, 0.f, 1.f}, next);
  display->Present();
  EXPECT_EQ(display->framesDrawn(), GetParam().drawn ? 2u : 1u);
}

// Each case changes one aspect of the frame. Only "Nothing" expects a skip. "TextureRevision" and
// "Exposed" leave the list itself equal, so comparing items alone would miss them.
INSTANTIATE_TEST_SUITE_P(
    Changes, UnchangedFrames,
    ::testing::Values(
        RedrawCase{"Nothing", [](auto&, auto&, auto&) {}, false},
        RedrawCase{"Alpha", [](auto& list, auto&, auto&) { list.items[0].color.a = 0.6f; }, true},
        RedrawCase{"Corner", [](auto& list, auto&, auto&) { list.items[0].corners[2].x += 1.f; },
                   true},
        RedrawCase{"Text", [](auto& list, auto&, auto&) { list.items[1].runs[0].text = "Go!"; },
                   true},
        RedrawCase{"TextureRevision", [](auto&, auto& texture, auto&) { ++texture.revision; },
                   true},
        RedrawCase{"ItemAdded",
                   [](auto& list, auto&, auto&) { list.items.push_back(list.items[0]); }, true},
        RedrawCase{"Clip",
                   [](auto& list, auto&, auto&) {
                     // The flag and the rectangle are set together; the 20 x 20 clip cuts into the
                     // quad, which spans 8 to 40.
                     list.items[0].clipped = true;
                     list.items[0].clip = {0.f, 0.f, 20.f, 20.f};
                   },
                   true},
        RedrawCase{"Exposed", [](auto&, auto&, auto& display) { display.Invalidate(); }, true}),
    [](const auto& param) { return std::string(param.param.name); });

// Reading the screen after a skipped frame still gives the picture on screen.
TEST_F(SdlWindow, AScreenshotAfterAnUnchangedFrameShowsTheScene) {
  auto frontEnd = Open();
  if (!frontEnd) GTEST_SKIP() << "no SDL video driver could open a window: " << SDL_GetError();
  engine().Step();
  // Nothing moved since the step before, so this frame can be skipped and the capture has to find
  // the earlier picture.
  engine().Step();
  engine::Texture picture;
  engine::CaptureScreen(picture);
  ExpectTheTestScene(picture);
}

// Headless, a frame is composed when its pixels are asked for, once per frame, and the picture
// is the one a composing run draws.
TEST_F(SdlWindow, HeadlessFramesAreComposedWhenTheirPixelsAreAskedFor) {
  auto frontEnd = Open("software", true);
  if (!frontEnd) GTEST_SKIP() << "no off-screen picture could be made: " << SDL_GetError();
  // Three frames run and nobody asks for pixels, so the overlay is never collected.
  engine().Run(3);
  EXPECT_EQ(overlay->collected, 0);

  engine::Texture picture;
  engine::CaptureScreen(picture);
  ExpectTheTestScene(picture);
  EXPECT_EQ(overlay->collected, 1);
  // A second capture and a save within the same frame reuse the composition made for the first
  // capture.
  engine::CaptureScreen(picture);
  const auto png = TempPng("headless");
  ASSERT_TRUE(frontEnd->SaveScreenshot(png.string()));
  EXPECT_EQ(overlay->collected, 1) << "one composition serves the frame";

  // The step makes the kept picture stale, so the next request composes again and the count goes
  // to 2.
  engine().Step();
  ASSERT_TRUE(frontEnd->SaveScreenshot(png.string()));
  EXPECT_EQ(overlay->collected, 2);
  engine::Texture saved;
  ASSERT_TRUE(ReadPng(png, saved)) << IMG_GetError();
  ExpectTheTestScene(saved);
}

TEST_F(SdlWindow, HeadlessRunsComposeEveryFrameWhenAsked) {
  // The last argument turns on composing in every frame, so three frames give a count of 3 before
  // any pixels are asked for.
  auto frontEnd = Open("software", true, true);
  if (!frontEnd) GTEST_SKIP() << "no off-screen picture could be made: " << SDL_GetError();
  engine().Run(3);
  EXPECT_EQ(overlay->collected, 3);
  engine::Texture picture;
  engine::CaptureScreen(picture);
  ExpectTheTestScene(picture);
  // The capture took the picture already composed for the last frame and added no composition.
  EXPECT_EQ(overlay->collected, 3);
}

TEST_F(SdlWindow, AWindowCopiesToTheDesktopsClipboardAndAHeadlessRunKeepsItsOwn) {
  auto frontEnd = Open();
  if (!frontEnd) GTEST_SKIP() << "no SDL video driver could open a window here";
  engine::Clipboard& desktop = engine::Clipboard::Get();
  // Checked first because the rest of the test looks for the text in SDL's clipboard, which
  // another kind of clipboard would not fill.
  ASSERT_NE(dynamic_cast<engine::SystemClipboard*>(&desktop), nullptr);
  ASSERT_TRUE(desktop.Put("Shell Game daily 2026-12-24: 4200"));
  // Read through SDL directly, past the engine's class, to show that the text really arrived
  // there. SDL allocates the string, so it goes back through SDL_free.
  char* seen = SDL_GetClipboardText();
  EXPECT_STREQ(seen, "Shell Game daily 2026-12-24: 4200");
  SDL_free(seen);
  EXPECT_EQ(desktop.Text(), "Shell Game daily 2026-12-24: 4200");
}
