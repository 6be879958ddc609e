// One frame of the dissolve transition at 720 x 1280 with the software renderer: a captured
// screen (RGB, opaque) on a full-screen dissolving image, at several points of the dissolve.
// Run under an X server (Xvfb) to measure a real window, or with SDL_VIDEODRIVER=dummy (the
// default here without DISPLAY) for the drawing alone. CPU time is the whole process's.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/front_end.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "framework/loading/dissolve_image.h"

namespace {

// A picture like a captured screen: smooth bands of colour, every pixel opaque.
std::unique_ptr<engine::Texture> CapturedScreen(int width, int height) {
  auto picture = std::make_unique<engine::Texture>(width, height, engine::TextureFormat::RGB24);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* pixel = &picture->pixels[static_cast<std::size_t>((y * width + x) * 3)];
      pixel[0] = static_cast<std::uint8_t>(x * 255 / width);
      pixel[1] = static_cast<std::uint8_t>(y * 255 / height);
      pixel[2] = 96;
    }
  }
  return picture;
}

// Argument: the dissolve in percent (0 whole, 100 gone); -1 draws the frame without the image.
void BM_DissolveFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  engine::Engine engine;
  engine::FrontEndOptions options;
  options.renderer = "software";
  options.fitToDisplay = false;
  auto frontEnd = engine::CreateFrontEnd(engine, options);
  if (!frontEnd) {
    state.SkipWithError("no window could be opened");
    return;
  }
  engine::AddUiSystem(engine);
  engine::Scene& scene = engine.scenes().activeScene();
  engine::SceneObject* cameraObject = scene.CreateObject("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->AddComponent<engine::Camera>();

  auto picture = CapturedScreen(engine.screen().width, engine.screen().height);
  engine::SceneObject* canvasObject =
      scene.CreateObject("Dissolve", std::make_unique<engine::RectTransform>());
  canvasObject->AddComponent<engine::Canvas>();
  auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
  scaler->referenceResolution = {720.f, 1280.f};
  scaler->matchWidthOrHeight = 1.f;
  engine::SceneObject* imageObject =
      scene.CreateObject("Picture", std::make_unique<engine::RectTransform>());
  imageObject->transform().SetParent(&canvasObject->transform(), false);
  auto* rect = static_cast<engine::RectTransform*>(&imageObject->transform());
  rect->SetAnchorMin({0.f, 0.f});
  rect->SetAnchorMax({1.f, 1.f});
  rect->SetSizeDelta({0.f, 0.f});
  auto* image = imageObject->AddComponent<DissolveImage>();
  image->texture = picture.get();
  image->dissolve = static_cast<float>(state.range(0)) / 100.f;
  if (state.range(0) < 0) imageObject->SetActive(false);

  frontEnd->BeginFrame(engine);
  engine.Step();
  frontEnd->EndFrame(engine);
  for (auto _ : state) {
    frontEnd->BeginFrame(engine);
    engine.Step();
    frontEnd->EndFrame(engine);
  }
}
BENCHMARK(BM_DissolveFrame)
    ->ArgName("dissolve_percent")
    ->Arg(-1)
    ->Arg(0)
    ->Arg(25)
    ->Arg(50)
    ->Arg(75)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
