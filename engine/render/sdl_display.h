#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/core/work_pool.h"
#include "engine/render/draw_list.h"
#include "engine/render/front_end.h"
#include "engine/render/sdl_renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

class Texture;
struct ObjectLife;

// The window, its renderer and the last frame drawn into it, or, off screen, a picture in
// memory that needs no display. The front end and the engine systems that draw share it, so
// either may go first; SDL's video starts with a window and stops with it.
class SdlDisplay {
 public:
  // A resizable window, centred, of the options' size (fitted to the display's usable height
  // when they ask for it) with the renderer they ask for: "gpu" is SDL's accelerated renderer
  // (the software one, with a logged warning, when there is none); anything else is the
  // software renderer drawing straight into the window's surface.
  // None, with `error` set, when no window can be opened.
  static std::shared_ptr<SdlDisplay> Open(const FrontEndOptions& options, std::string& error);
  // A picture of the options' size in memory, drawn by SDL's software renderer. Frames are kept
  // and rasterised only when read (ReadFrame), so composing a frame headless costs no pixels.
  // None, with `error` set, when the renderer cannot be made.
  static std::shared_ptr<SdlDisplay> OpenOffScreen(const FrontEndOptions& options,
                                                   std::string& error);
  ~SdlDisplay();
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  SDL_Window* window() const { return window_; }  // none off screen
  SdlRenderer& renderer() { return *renderer_; }
  // SDL's name for the renderer in use ("software", "opengl", ...).
  const std::string& rendererName() const { return rendererName_; }
  glm::ivec2 windowSize() const;
  glm::ivec2 pixelSize() const { return renderer_->OutputSize(); }

  // Draws a frame and keeps it for reading back: `frame` is swapped with the kept one, so its
  // storage is reused for the next frame. In a window, a frame equal to the one shown (same
  // background, items and texture revisions) is neither drawn nor presented again, unless the
  // window was exposed or resized since (Invalidate).
  void DrawFrame(Color background, DrawList& frame);
  // The window's pixels are lost or of a new size: the next frame is drawn whatever it holds.
  void Invalidate();
  // Frames rasterised so far (the ones DrawFrame did not skip, and redraws for reading).
  std::uint64_t framesDrawn() const { return framesDrawn_; }
  // Shows the frame drawn since the last present, if any, and does the caches' upkeep.
  void Present();
  // The last frame drawn, as RGBA rows from the top; false when nothing was drawn yet. After a
  // present the frame is drawn again first (items whose texture is gone are left out), so the
  // picture does not depend on what the renderer keeps once it has shown a frame.
  bool ReadFrame(Texture& into);
  // Writes ReadFrame's picture as a PNG file; false, with a logged reason, on failure.
  bool SaveScreenshot(const std::string& path);

 private:
  SdlDisplay() = default;
  void Adopt(SDL_Renderer* renderer);
  void Redraw();
  bool SameAsShown(Color background, const DrawList& frame) const;

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the picture drawn off screen
  std::unique_ptr<SdlRenderer> renderer_;
  std::string rendererName_;
  Color lastBackground_;
  DrawList lastFrame_;
  // Per item of the last frame, its texture's life (none for plain items), to skip textures
  // that have gone when the frame is drawn again.
  std::vector<std::shared_ptr<ObjectLife>> lastLives_;
  std::vector<std::uint64_t> lastRevisions_;  // per item, its texture's revision when drawn
  bool invalid_ = true;
  std::uint64_t framesDrawn_ = 0;
  bool drawnAny_ = false;
  bool drawnSincePresent_ = false;
  // Maps the new window's surface on another thread; waited for before the surface can go.
  WorkPool::Batch mapping_;
};

}  // namespace engine
