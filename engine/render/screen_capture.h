#pragma once

namespace engine {

class Texture;

// A system that can read back the picture it drew this frame (the window renderer is one).
class ScreenReader {
 public:
  virtual ~ScreenReader() = default;
  // Copies the drawn screen into `into`; false when there is nothing to read.
  virtual bool ReadScreen(Texture& into) = 0;
};

// Copies the screen as drawn this frame into `into`, in its format: resized to the screen's
// pixels, rows from the top, revision bumped so backends upload it again. Call it after drawing,
// from a routine after `co_await WaitEndOfFrame{}`. Without a screen reader (no front end) the
// texture is the engine screen's size, filled with the main camera's background colour (black
// without one).
void CaptureScreen(Texture& into);

}  // namespace engine
