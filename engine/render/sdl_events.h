#pragma once

#include <optional>
#include <vector>

#include <SDL_events.h>
#include <glm/vec2.hpp>

#include "engine/input/input.h"

namespace engine {

class Engine;

// What the window itself must do after an event.
enum class WindowRequest { None, ToggleFullscreen, Resized };

// The engine key for an SDL key: Escape and the system back key are Escape; none for keys the
// engine does not know.
std::optional<Key> KeyFromSdl(SDL_Keycode key);

// Turns SDL events into engine input and application state:
//   the window's close button or a quit event sets `engine.quitRequested`;
//   minimising (or going to the background) pauses the engine, restoring resumes it;
//   the left mouse button and the first touch (which SDL also reports as the mouse) are the
//   pointer; fingers are touches; keys go down and up once (repeats are ignored), F11 also asks
//   for fullscreen to be toggled.
// Positions become screen pixels with origin bottom-left: `windowSize` is the window in SDL's
// window coordinates, `screenSize` the drawable in pixels.
class SdlEventTranslator {
 public:
  WindowRequest Handle(const SDL_Event& event, Engine& engine, glm::ivec2 windowSize,
                       glm::ivec2 screenSize);
  // After the frame's events: pushes the touches when any went down, moved or went up. A finger
  // that goes down and up before a flush is reported as began, then ended at the next flush.
  void FlushTouches(Input& input);

 private:
  struct Finger {
    SDL_FingerID id;
    Touch touch;
    bool endPending = false;
  };
  Finger* Find(SDL_FingerID id);
  int FreeFingerNumber() const;

  std::vector<Finger> fingers_;
  bool touchesChanged_ = false;
};

}  // namespace engine
