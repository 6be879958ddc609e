#pragma once

#include <memory>

#include "engine/core/engine.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen_capture.h"

namespace engine {

class SdlDisplay;

// At FrameStage::Draw: composes the frame (the world through the main camera, then the
// overlays; see ComposeFrame) and draws it into the window. Nothing is drawn while the engine
// is paused. It also reads the drawn frame back for CaptureScreen.
class RenderSystem final : public EngineSystem, public ScreenReader {
 public:
  RenderSystem(Engine& engine, std::shared_ptr<SdlDisplay> display);
  void OnStage(FrameStage stage) override;
  bool ReadScreen(Texture& into) override;

 private:
  Engine& engine_;
  std::shared_ptr<SdlDisplay> display_;
  DrawList frame_;
};

// At FrameStage::EndOfFrame, after the routines that wait for the end of the frame (so they can
// capture what was drawn): shows the frame.
class PresentSystem final : public EngineSystem {
 public:
  explicit PresentSystem(std::shared_ptr<SdlDisplay> display);
  void OnStage(FrameStage stage) override;

 private:
  std::shared_ptr<SdlDisplay> display_;
};

}  // namespace engine
