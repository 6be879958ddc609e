/*
 * Saves screenshots without a window: the frame is composed first if stale, then written, as the
 * other order could save an old picture.
 */
#include "engine/render/headless_front_end.h"

#include "engine/render/render_system.h"
#include "engine/render/sdl_display.h"

namespace engine {

HeadlessFrontEnd::HeadlessFrontEnd(std::shared_ptr<SdlDisplay> display, RenderSystem& render)
    : display_(std::move(display)), render_(render) {}

HeadlessFrontEnd::~HeadlessFrontEnd() = default;

bool HeadlessFrontEnd::SaveScreenshot(const std::string& path) {
  render_.ComposeIfStale();
  return display_->SaveScreenshot(path);
}

}  // namespace engine
