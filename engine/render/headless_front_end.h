#pragma once

#include <memory>

#include "engine/render/front_end.h"

namespace engine {

class RenderSystem;
class SdlDisplay;

// The front end without a window: no events, no waiting, so frames run as fast as the machine
// allows. Frames go to an off-screen display (see SdlDisplay::OpenOffScreen), composed only when
// their pixels are read (see RenderSystem) and rasterised only for a screenshot or a screen
// capture.
class HeadlessFrontEnd final : public FrontEnd {
 public:
  HeadlessFrontEnd(std::shared_ptr<SdlDisplay> display, RenderSystem& render);
  ~HeadlessFrontEnd() override;

  void BeginFrame(Engine&) override {}
  void EndFrame(Engine&) override {}
  bool SaveScreenshot(const std::string& path) override;

 private:
  std::shared_ptr<SdlDisplay> display_;
  RenderSystem& render_;  // owned by the engine, which outlives the front end
};

}  // namespace engine
