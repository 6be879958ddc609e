#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/vec4.hpp>

namespace engine {

class Engine;
class SdlDisplay;

struct FrontEndOptions {
  bool headless = false;
  std::string renderer = "software";  // "gpu" or "software"
  int width = 720;                    // window size before it is fitted to the display
  int height = 1280;
  // The smallest window at which the game's screens still fit; the window does not shrink
  // below it, and a smaller asked size is raised to it.
  static constexpr int kMinWidth = 360;
  static constexpr int kMinHeight = 640;
  // Scales the window, keeping its shape, to fill the display's usable height; off opens the
  // window at width x height exactly.
  bool fitToDisplay = true;
  // When fitting: off, a window that fits the display keeps its size (a size the player asked
  // for), and only one larger than the display shrinks.
  bool growToDisplay = true;
  // Simulated notch: x, y, w, h in pixels of the width x height above, origin bottom-left; it is
  // scaled with the window.
  std::optional<glm::vec4> safeArea;
  std::string title = "Shell Game";
  // Headless only: compose the frame (world sprites and canvases into the draw list) every
  // frame, as a window does. Off, the frame is composed only when its pixels are asked for (a
  // screenshot or a screen capture); game logic is the same either way.
  bool composeEveryFrame = false;
};

// What stands between the engine and the desktop: events in, pixels and pacing out.
// The headless front end has no window and never waits, so the same frames run as fast as the
// machine allows; it composes a frame off screen only when its pixels are read (every frame with
// FrontEndOptions::composeEveryFrame) and rasterises it only then.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // Before Engine::Step: platform events become input, pause and resume, window size.
  virtual void BeginFrame(Engine& engine) = 0;
  // After Engine::Step: waits out the rest of the frame at the target frame rate.
  virtual void EndFrame(Engine& engine) = 0;
  // Writes the last drawn frame as PNG; false (with a logged reason) when there is none or the
  // file cannot be written in full.
  virtual bool SaveScreenshot(const std::string& path) = 0;
};

// Paints the built-in sprites into the engine's assets (see builtin_sprites.h), sets the
// engine's screen (width x height and the simulated safe area; the fitted window's size when
// there is a window), opens the window (headless: the off-screen picture) and adds the renderer
// to the engine as systems. Answers none, with a logged reason, when no window can be opened.
std::unique_ptr<FrontEnd> CreateFrontEnd(Engine& engine, const FrontEndOptions& options);

// The window the options ask for (headless: the off-screen picture), opened without touching
// any engine, so that another thread may load an engine's assets meanwhile. None, with a logged
// reason, when it cannot be opened.
std::shared_ptr<SdlDisplay> OpenDisplay(const FrontEndOptions& options);
// CreateFrontEnd over a display that OpenDisplay opened with the same options; none when
// `display` is none.
std::unique_ptr<FrontEnd> CreateFrontEnd(Engine& engine, const FrontEndOptions& options,
                                         std::shared_ptr<SdlDisplay> display);

}  // namespace engine
