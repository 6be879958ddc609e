#include "engine/render/sdl_display.h"

#include <SDL.h>
#include <SDL_ttf.h>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/work_pool.h"
#include "engine/render/png_file.h"
#include "engine/render/screen_fit.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Room left for the window's title bar and frame, which the usable area does not count.
constexpr int kWindowFrameAllowance = 48;

glm::ivec2 WindowSizeFor(const FrontEndOptions& options) {
  const glm::ivec2 reference(options.width, options.height);
  SDL_Rect usable;
  if (!options.fitToDisplay || SDL_GetDisplayUsableBounds(0, &usable) != 0) return reference;
  return FitWindowSize(reference, {usable.w, usable.h - kWindowFrameAllowance},
                       options.growToDisplay);
}

bool SameItem(const DrawItem& a, const DrawItem& b) {
  return a.kind == b.kind && std::equal(std::begin(a.corners), std::end(a.corners), b.corners) &&
         a.texture == b.texture && a.uv == b.uv && a.color == b.color && a.fontSize == b.fontSize &&
         a.alignment == b.alignment && a.bold == b.bold && a.clipped == b.clipped &&
         (!a.clipped || a.clip == b.clip) &&
         std::equal(a.runs.begin(), a.runs.end(), b.runs.begin(), b.runs.end(),
                    [](const TextRun& x, const TextRun& y) {
                      return x.color == y.color && x.text == y.text;
                    });
}

// Has the kernel map every page of `bytes` at `pixels` for writing, without reading or writing
// them, so that the first frame drawn there does not stop at each page in turn. Where the
// kernel cannot, the pages are mapped as they are first written, as always.
void MapForWriting([[maybe_unused]] void* pixels, [[maybe_unused]] std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(pixels) & ~(page - 1);
  const auto end = reinterpret_cast<std::uintptr_t>(pixels) + bytes;
  madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#endif
}

}  // namespace

std::shared_ptr<SdlDisplay> SdlDisplay::Open(const FrontEndOptions& options, std::string& error) {
  const bool gpu = options.renderer == "gpu";
  // Without framebuffer acceleration the software renderer writes the window surface itself
  // rather than going through an OpenGL texture, which costs far more on a CPU-only machine.
  if (gpu) {
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  } else {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  std::shared_ptr<SdlDisplay> display(new SdlDisplay());
  const glm::ivec2 size = WindowSizeFor(options);
  display->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, size.x, size.y, SDL_WINDOW_RESIZABLE);
  if (!display->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(display->window_, FrontEndOptions::kMinWidth,
                           FrontEndOptions::kMinHeight);
  SDL_Renderer* renderer = nullptr;
  if (gpu) {
    renderer = SDL_CreateRenderer(display->window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
      LogWarning(std::string("no accelerated renderer (") + SDL_GetError() +
                 "); drawing in software");
    }
  }
  if (!renderer) renderer = SDL_CreateRenderer(display->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return nullptr;
  }
  display->Adopt(renderer);
  // A new window's surface has no memory behind it yet: another thread maps it while this one
  // loads and composes the first frame.
  SDL_Surface* surface =
      display->renderer_->software() ? SDL_GetWindowSurface(display->window_) : nullptr;
  if (surface) {
    void* pixels = surface->pixels;
    const std::size_t bytes = static_cast<std::size_t>(surface->pitch) * surface->h;
    display->mapping_ = SharedWorkPool().Start({[pixels, bytes] { MapForWriting(pixels, bytes); }});
  }
  return display;
}

std::shared_ptr<SdlDisplay> SdlDisplay::OpenOffScreen(const FrontEndOptions& options,
                                                      std::string& error) {
  std::shared_ptr<SdlDisplay> display(new SdlDisplay());
  display->surface_ =
      SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer =
      display->surface_ ? SDL_CreateSoftwareRenderer(display->surface_) : nullptr;
  if (!renderer) {
    error = std::string("cannot draw off screen: ") + SDL_GetError();
    return nullptr;
  }
  display->Adopt(renderer);
  return display;
}

void SdlDisplay::Adopt(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0) rendererName_ = info.name;
  renderer_ = std::make_unique<SdlRenderer>(renderer, surface_);
  if (TTF_Init() != 0) LogError(std::string("cannot start font rendering: ") + TTF_GetError());
}

SdlDisplay::~SdlDisplay() {
  mapping_ = {};
  const bool fonts = renderer_ != nullptr;
  renderer_.reset();
  if (fonts && TTF_WasInit()) TTF_Quit();
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (!surface_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlDisplay::Invalidate() {
  // A resized window gets a new surface, which SDL makes on the next draw.
  mapping_ = {};
  invalid_ = true;
}

glm::ivec2 SdlDisplay::windowSize() const {
  if (surface_) return {surface_->w, surface_->h};
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

bool SdlDisplay::SameAsShown(Color background, const DrawList& frame) const {
  if (invalid_ || !drawnAny_ || background != lastBackground_ ||
      frame.items.size() != lastFrame_.items.size()) {
    return false;
  }
  for (std::size_t i = 0; i < frame.items.size(); ++i) {
    const DrawItem& item = frame.items[i];
    if (!SameItem(item, lastFrame_.items[i])) return false;
    // A texture at the same address may be a new one, or repainted.
    if (item.texture &&
        (item.texture->revision != lastRevisions_[i] || item.texture->Life() != lastLives_[i])) {
      return false;
    }
  }
  return true;
}

void SdlDisplay::DrawFrame(Color background, DrawList& frame) {
  // Most of a software frame is rasterising; an unchanged picture is already on screen.
  if (window_ && SameAsShown(background, frame)) return;
  invalid_ = false;
  lastBackground_ = background;
  std::swap(lastFrame_, frame);
  lastLives_.clear();
  lastRevisions_.clear();
  lastLives_.reserve(lastFrame_.items.size());
  lastRevisions_.reserve(lastFrame_.items.size());
  for (const DrawItem& item : lastFrame_.items) {
    lastLives_.push_back(item.texture ? item.texture->Life() : nullptr);
    lastRevisions_.push_back(item.texture ? item.texture->revision : 0);
  }
  drawnAny_ = true;
  // Off screen nobody sees the frame until it is read, so it is drawn then.
  if (surface_) {
    drawnSincePresent_ = false;
    return;
  }
  renderer_->Draw(lastBackground_, lastFrame_);
  ++framesDrawn_;
  drawnSincePresent_ = true;
}

void SdlDisplay::Present() {
  if (drawnSincePresent_) renderer_->Present();
  drawnSincePresent_ = false;
  renderer_->EndFrame();
}

void SdlDisplay::Redraw() {
  DrawList living;
  living.items.reserve(lastFrame_.items.size());
  for (std::size_t i = 0; i < lastFrame_.items.size(); ++i) {
    if (lastLives_[i] && !lastLives_[i]->object) continue;
    living.items.push_back(lastFrame_.items[i]);
  }
  renderer_->Draw(lastBackground_, living);
  ++framesDrawn_;
  drawnSincePresent_ = true;
}

bool SdlDisplay::ReadFrame(Texture& into) {
  if (!drawnAny_) return false;
  if (!drawnSincePresent_) Redraw();
  return renderer_->ReadPixels(into);
}

bool SdlDisplay::SaveScreenshot(const std::string& path) {
  Texture picture;
  if (!ReadFrame(picture)) {
    LogError("no screenshot for " + path + ": no frame was drawn");
    return false;
  }
  std::string error;
  if (WritePngFile(picture, path, error)) return true;
  LogError("cannot write the screenshot " + path + ": " + error);
  return false;
}

}  // namespace engine
