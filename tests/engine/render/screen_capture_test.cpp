/*
 * Checks screen capture with no renderer set up here, once from a routine that waits for the end
 * of a frame inside a stepped engine, and once by a direct call with no frame stepped. Both read
 * the result back from the texture that the capture fills.
 */
#include "engine/render/screen_capture.h"
#include "engine/core/behaviour.h"
#include "engine/data/field_table.h"
#include "render_fixture.h"

namespace {

class HeadlessCapture : public render_test::RenderTest {};

// Captures the screen at the end of its first frame, as a dissolve transition does.
class Capturer : public engine::Behaviour {
  ENGINE_TYPE(Capturer)

 public:
  engine::Texture picture;
  // Stays -1 until a capture has returned, so a routine that never resumes fails the frame check.
  int capturedInFrame = -1;

 protected:
  void OnFirstFrame() override { StartRoutine(Capture()); }

 private:
  engine::Routine Capture() {
    co_await engine::WaitEndOfFrame{};
    engine::CaptureScreen(picture);
    capturedInFrame = engine::Engine::Get().time().frameCount();
  }
};

}  // namespace

ENGINE_DEFINE_TYPE(Capturer, engine::Behaviour) {}

TEST_F(HeadlessCapture, FillsTheScreenSizeWithTheBackground) {
  engine::Camera* camera = MainCamera();
  camera->backgroundColor = engine::Color::FromBytes(10, 20, 30);
  // Resized before the step, so the capture must give 90 x 160 x 4 = 57600 bytes, not the
  // fixture's 720 x 1280 size.
  engine().screen().Resize(90, 160);
  auto* capturer = Object("Transition")->AddComponent<Capturer>();
  engine().Step();

  EXPECT_EQ(capturer->capturedInFrame, 1);
  const engine::Texture& picture = capturer->picture;
  ASSERT_EQ(picture.width, 90);
  ASSERT_EQ(picture.height, 160);
  ASSERT_EQ(picture.pixels.size(), 90u * 160u * 4u);
  EXPECT_EQ(picture.revision, 1u);
  for (std::size_t i = 0; i < picture.pixels.size(); i += 4) {
    ASSERT_EQ(picture.pixels[i], 10);
    ASSERT_EQ(picture.pixels[i + 1], 20);
    ASSERT_EQ(picture.pixels[i + 2], 30);
    ASSERT_EQ(picture.pixels[i + 3], 255);
  }
}

TEST_F(HeadlessCapture, NoCameraGivesBlack) {
  engine::Texture picture;
  engine::CaptureScreen(picture);
  // The texture starts without a size here, so its width comes from the capture.
  ASSERT_EQ(picture.width, 720);
  EXPECT_EQ(picture.pixels[0], 0);
  EXPECT_EQ(picture.pixels[3], 255);
}
