/*
 * Opens the display and connects an engine to it. The display comes first and needs no engine; its
 * shared pointer then goes to the render system, the present system and the returned front end, so
 * they all work on the same one. Headless and windowed runs part once the systems are added: only
 * a windowed run gets the desktop's address opener and clipboard.
 */
#include "engine/render/front_end.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/builtin_sprites.h"
#include "engine/render/headless_front_end.h"
#include "engine/render/render_system.h"
#include "engine/render/screen_fit.h"
#include "engine/render/sdl_clipboard.h"
#include "engine/render/sdl_display.h"
#include "engine/render/sdl_front_end.h"
#include "engine/render/sdl_url_opener.h"

namespace engine {

std::shared_ptr<SdlDisplay> OpenDisplay(const FrontEndOptions& options) {
  std::string error;
  auto display = options.headless ? SdlDisplay::OpenOffScreen(options, error)
                                  : SdlDisplay::Open(options, error);
  if (!display) LogError(error);
  return display;
}

std::unique_ptr<FrontEnd> CreateFrontEnd(Engine& engine, const FrontEndOptions& options) {
  return CreateFrontEnd(engine, options, OpenDisplay(options));
}

std::unique_ptr<FrontEnd> CreateFrontEnd(Engine& engine, const FrontEndOptions& options,
                                         std::shared_ptr<SdlDisplay> display) {
  // OpenDisplay has already logged why; leaving here, before the engine is touched, adds no
  // sprites or systems that would lack a display.
  if (!display) return nullptr;
  AddBuiltInSprites(engine.assets());
  ApplyScreenSize(engine.screen(), options.width, options.height, options);

  // A window shows every frame; headless, a frame is composed when its pixels are asked for.
  RenderSystem& render =
      engine.AddSystem(std::make_unique<RenderSystem>(
                           engine, display, !options.headless || options.composeEveryFrame),
                       FrameStage::Draw);
  engine.AddSystem(std::make_unique<PresentSystem>(display), FrameStage::EndOfFrame);
  if (options.headless) return std::make_unique<HeadlessFrontEnd>(display, render);
  // A windowed run hands addresses and copied text to the desktop; headless ones keep them.
  InstallSystemUrlOpener(engine);
  InstallSystemClipboard(engine);
  auto frontEnd = std::make_unique<SdlFrontEnd>(options, display);
  // The asked size was set above, but fitting may have changed the window: 720x1280 can open
  // smaller on a low display, so the screen follows the window.
  frontEnd->SyncScreen(engine);
  const glm::ivec2 pixels = display->pixelSize();
  LogInfo("window " + std::to_string(pixels.x) + "x" + std::to_string(pixels.y) + ", renderer " +
          display->rendererName());
  return frontEnd;
}

}  // namespace engine
