#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/render/draw_list.h"
#include "engine/render/quad_raster.h"
#include "engine/render/raster_tables.h"
#include "engine/render/rect_raster.h"
#include "engine/render/sdl_text.h"
#include "engine/render/sdl_texture_cache.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Texture;

// Draws draw lists with an SDL renderer, which it owns. Items are in screen pixels with origin
// bottom-left; the screen is the renderer's output. Upright, unmirrored quads and text take
// SDL's copy path (a quad's edges rounded to whole pixels, so neighbours meet); turned or sheared
// ones are drawn as two triangles. Opaque textures and plain colours with a full-alpha tint are
// drawn without blending. A text run's colour is multiplied by its item's tint. A clipped item
// is drawn through SDL's clip rectangle; one whose clip has no whole pixel is skipped.
//
// With SDL's software renderer, which visits every pixel of a triangle's bounding box and blends
// a pixel at a time, the raster (quad_raster.h, rect_raster.h) draws straight into its surface
// instead, pixel for pixel as SDL would: turned quads, upright blended fills, tinted blended
// copies and text, and untinted opaque copies, upright ones cut by the clip or the screen as SDL
// cuts them. The first copy over the cleared screen, turned or upright, is blended once per
// texel (or pixel) and clears only the pixels around it, and pixels that the frame's first opaque
// turned copy covers are not drawn before it. What the raster cannot draw as SDL would stays with
// SDL.
class SdlRenderer {
 public:
  // `offScreen` is the surface a software renderer made for a surface draws into (none for a
  // window's renderer, which draws into the window's surface).
  explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* offScreen = nullptr);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Clears to `background`, then draws the items in order.
  void Draw(Color background, const DrawList& list);
  void Present();
  // The picture drawn since the last present, as RGBA rows from the top; false on failure.
  bool ReadPixels(Texture& into);
  glm::ivec2 OutputSize() const;
  // Cache upkeep, once a frame; the caches of text and prepared pixels count only the frames
  // drawn since the last, so an unchanged screen keeps them.
  void EndFrame();

  SDL_Renderer* sdl() const { return renderer_.get(); }
  bool software() const { return software_; }  // SDL's software renderer
  const SdlTextureCache& textures() const { return textures_; }

 private:
  void DrawQuad(const DrawItem& item, const SDL_Rect& clip);
  // Draws a turned quad with the raster; false, having drawn nothing, when it is left to SDL.
  bool RasterTurned(const DrawItem& item, const SDL_Rect& clip, bool white, bool blend);
  // Draws an upright copy (scaled or not, cut by the clip or the screen) of a texture's part with
  // the raster: tinted and blended (an RGBA texture), or untinted and not blended; or a blended
  // fill when `texture` is none. False, having drawn nothing, when it is left to SDL. `rect` and
  // `part` are in whole pixels and texels.
  bool RasterUpright(const Texture* texture, const SDL_Rect& part, const SDL_Rect& rect,
                     const SDL_Rect& clip, const std::uint8_t (&tint)[4], bool blend);
  // The first item that covers what is under it for certain (an unclipped, turned, opaque copy
  // the raster draws), with its pixels in covered_; the list's size when there is none.
  std::size_t FindCover(const DrawList& list);
  // A turned item's corners in pixels from the top-left, and its texture coordinates.
  RasterQuad TurnedQuad(const DrawItem& item) const;
  // Clears the screen to the frame's background if that is still to be done.
  void FlushClear();
  // The software renderer's surface, when it is one the raster can draw into.
  bool Target(RasterTarget& target) const;
  void DrawText(const DrawItem& item, const SDL_Rect& clip);
  // Draws an upright, tinted piece of text with the raster, its top-left at x, y (whole pixels);
  // false, having drawn nothing, when it is left to SDL.
  bool RasterText(const PlacedText& piece, int x, int y, const SDL_Rect& clip,
                  const std::uint8_t (&tint)[4]);

  struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const;
  };
  // Declared first so it goes last: the caches below hold the renderer's textures.
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
  SdlTextureCache textures_;
  SdlText text_;
  RasterTables tables_;
  StretchedParts stretched_;
  SDL_Surface* offScreen_ = nullptr;
  bool software_ = false;
  std::uint8_t background_[4]{};
  bool drawnOverBackground_ = false;  // since the last clear
  // With the raster, the clear waits for the first item: a turned copy over it clears only
  // around itself.
  bool pendingClear_ = false;
  std::vector<int> clearRows_;
  // The pixels the frame's covering item draws, left alone by the raster in the items before it.
  RasterSpans covered_;
  const RasterSpans* hidden_ = nullptr;
  float outputHeight_ = 0.f;
  unsigned frame_ = 0;
  bool drawnSinceEnd_ = false;
};

}  // namespace engine
