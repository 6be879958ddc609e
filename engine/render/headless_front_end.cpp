#include "engine/render/headless_front_end.h"

#include "engine/render/sdl_display.h"

namespace engine {

HeadlessFrontEnd::HeadlessFrontEnd(std::shared_ptr<SdlDisplay> display)
    : display_(std::move(display)) {}

HeadlessFrontEnd::~HeadlessFrontEnd() = default;

bool HeadlessFrontEnd::SaveScreenshot(const std::string& path) {
  return display_->SaveScreenshot(path);
}

}  // namespace engine
