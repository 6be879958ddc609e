#pragma once

#include <memory>

#include "engine/render/front_end.h"

namespace engine {

class SdlDisplay;

// The front end without a window: no events, no waiting, so frames run as fast as the machine
// allows. The frame is still composed each frame into an off-screen display (see
// SdlDisplay::OpenOffScreen), which rasterises it only for a screenshot or a screen capture.
class HeadlessFrontEnd final : public FrontEnd {
 public:
  explicit HeadlessFrontEnd(std::shared_ptr<SdlDisplay> display);
  ~HeadlessFrontEnd() override;

  void BeginFrame(Engine&) override {}
  void EndFrame(Engine&) override {}
  bool SaveScreenshot(const std::string& path) override;

 private:
  std::shared_ptr<SdlDisplay> display_;
};

}  // namespace engine
