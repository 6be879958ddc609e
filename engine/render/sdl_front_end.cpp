/*
 * Runs the window's side of each frame. BeginFrame drains SDL's queue through the event translator
 * and carries out the window requests that come back, and EndFrame sleeps for as long as the pacer
 * asks.
 */
#include "engine/render/sdl_front_end.h"

#include <SDL.h>

#include "engine/core/engine.h"
#include "engine/render/screen_fit.h"
#include "engine/render/sdl_display.h"

namespace engine {

SdlFrontEnd::SdlFrontEnd(FrontEndOptions options, std::shared_ptr<SdlDisplay> display)
    : options_(std::move(options)), display_(std::move(display)) {}

SdlFrontEnd::~SdlFrontEnd() = default;

void SdlFrontEnd::SyncScreen(Engine& engine) {
  const glm::ivec2 pixels = display_->pixelSize();
  ApplyScreenSize(engine.screen(), pixels.x, pixels.y, options_);
}

void SdlFrontEnd::BeginFrame(Engine& engine) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
      // The translator makes no request for an exposed window, so this is what gets an unchanged
      // picture drawn again.
      display_->Invalidate();
    }
    switch (events_.Handle(event, engine, display_->windowSize(), display_->pixelSize())) {
      case WindowRequest::ToggleFullscreen: {
        const bool full = !engine.screen().fullScreen;
        if (SDL_SetWindowFullscreen(display_->window(), full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) ==
            0) {
          // Recorded only when SDL made the switch, so a refused one leaves the flag as it was.
          engine.screen().fullScreen = full;
        }
        SyncScreen(engine);
        break;
      }
      case WindowRequest::Resized:
        SyncScreen(engine);
        break;
      case WindowRequest::None:
        break;
    }
  }
  // Flushing once, after the queue is empty, merges several moves of a finger into one touch at
  // its last position.
  events_.FlushTouches(engine.input());
}

void SdlFrontEnd::EndFrame(Engine& engine) {
#ifdef __EMSCRIPTEN__
  // The browser calls each frame at its display's refresh; a page's SDL_Delay would spin.
  (void)engine;
#else
  // Counter ticks divided by ticks per second give the time in seconds.
  const double now = static_cast<double>(SDL_GetPerformanceCounter()) /
                     static_cast<double>(SDL_GetPerformanceFrequency());
  const unsigned wait = pacer_.WaitMilliseconds(now, engine.targetFrameRate);
  if (wait > 0) SDL_Delay(wait);
#endif
}

bool SdlFrontEnd::SaveScreenshot(const std::string& path) {
  return display_->SaveScreenshot(path);
}

}  // namespace engine
