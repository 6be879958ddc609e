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
//
// Without `composeEveryFrame` (headless) the Draw stage does nothing: the frame is composed
// from the scenes as they stand when its pixels are first asked for (ReadScreen, or
// ComposeIfStale before a screenshot), once per engine frame, paused or not.
class RenderSystem final : public EngineSystem, public ScreenReader {
 public:
  RenderSystem(Engine& engine, std::shared_ptr<SdlDisplay> display, bool composeEveryFrame);
  void OnStage(FrameStage stage) override;
  bool ReadScreen(Texture& into) override;
  // Without `composeEveryFrame`: composes and draws the frame unless this engine frame's is
  // drawn already. Composing every frame, the Draw stage alone draws (a paused window keeps its
  // last picture).
  void ComposeIfStale();

 private:
  void Compose();

  Engine& engine_;
  std::shared_ptr<SdlDisplay> display_;
  bool composeEveryFrame_;
  bool composedAny_ = false;
  int composedFrame_ = 0;  // the engine's frame count when the kept frame was composed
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
