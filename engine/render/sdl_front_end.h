#pragma once

#include <memory>

#include "engine/render/frame_pacer.h"
#include "engine/render/front_end.h"
#include "engine/render/sdl_events.h"

namespace engine {

class SdlDisplay;

// The desktop window front end. BeginFrame turns SDL's events into input (see
// SdlEventTranslator), toggles fullscreen on F11 and passes size changes to the engine's screen
// (the simulated safe area scaled along); EndFrame sleeps with SDL_Delay until the frame's
// time at engine.targetFrameRate (60 when it is -1) is up, never spinning.
class SdlFrontEnd final : public FrontEnd {
 public:
  SdlFrontEnd(FrontEndOptions options, std::shared_ptr<SdlDisplay> display);
  ~SdlFrontEnd() override;

  void BeginFrame(Engine& engine) override;
  void EndFrame(Engine& engine) override;
  bool SaveScreenshot(const std::string& path) override;

  SdlDisplay& display() { return *display_; }
  // Reads the window's drawable size into the engine's screen.
  void SyncScreen(Engine& engine);

 private:
  FrontEndOptions options_;
  std::shared_ptr<SdlDisplay> display_;
  SdlEventTranslator events_;
  FramePacer pacer_;
};

}  // namespace engine
