/*
 * Turns text items into textures of white glyphs placed in the item's box, keeping layouts between
 * frames under a key of their text, size and box. Prepare notes the items whose layout is new,
 * grouped by font, and StartPreparing hands each group to the work pool as one job. The first
 * Layout call that finds work noted waits for the jobs, and textures are then made on the calling
 * thread. FinishPreparing must end each round before the draw list goes away, because the notes
 * point into it.
 */
#include "engine/render/sdl_text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>

#include "engine/core/log.h"
#include "engine/render/text_layout.h"

namespace engine {
namespace {

// EndFrame looks only every 60 frames, so a layout goes 181 to 240 frames after its last use.
constexpr std::uint64_t kFramesKeptUnused = 180;

// SDL2_ttf opens and closes every font through one FreeType library, which allows only one
// thread at a time to do so; a font once open is used by one thread at a time.
std::mutex& FontOpening() {
  static std::mutex opening;
  return opening;
}

int PixelSize(const DrawItem& item) {
  return std::clamp(static_cast<int>(std::lround(item.fontSize)), 1, 512);
}

const char* FontPath(bool bold) {
  return bold ? kBoldFontPath : kRegularFontPath;
}

// Box sides count in quarter pixels: widths 100.0 and 100.1 both give 400 and share a layout,
// while 100.2 gives 401. Colours are left out because glyphs are rendered white and tinted when
// drawn. The separator keeps runs "ab", "c" apart from "a", "bc".
std::string LayoutKey(const DrawItem& item, int pixelSize, glm::vec2 box) {
  std::string key = std::to_string(pixelSize) + (item.bold ? "b" : "r") +
                    std::to_string(static_cast<int>(item.alignment)) + ":" +
                    std::to_string(std::lround(box.x * 4.f)) + "x" +
                    std::to_string(std::lround(box.y * 4.f));
  for (const TextRun& run : item.runs) {
    key += '\x1e';
    key += run.text;
  }
  return key;
}

}  // namespace

// Jobs still running write into layouts_ and fonts_, so they are waited for before either is torn
// down.
SdlText::~SdlText() {
  FinishPreparing();
  for (auto& [key, layout] : layouts_)
    Release(layout);
  const std::lock_guard<std::mutex> lock(FontOpening());
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
}

void SdlText::Release(CachedLayout& layout) {
  for (PlacedText& piece : layout.pieces) {
    if (piece.texture) SDL_DestroyTexture(piece.texture);
  }
  layout.pieces.clear();
}

// A failed open stays in the map as null, so it is logged once and not tried again.
TTF_Font* SdlText::Font(int pixelSize, bool bold) {
  auto [it, added] = fonts_.try_emplace({pixelSize, bold}, nullptr);
  if (added) {
    const std::lock_guard<std::mutex> lock(FontOpening());
    it->second = TTF_OpenFont(FontPath(bold), pixelSize);
    if (!it->second) {
      LogError(std::string("cannot open font ") + FontPath(bold) + ": " + TTF_GetError());
    }
  }
  return it->second;
}

void SdlText::Prepare(const DrawItem& item, glm::vec2 box) {
  // The jobs handed over refer to the notes as they stand.
  if (preparing_.valid()) WaitForPrepared();
  const int pixelSize = PixelSize(item);
  auto [font, opening] = fonts_.try_emplace({pixelSize, item.bold}, nullptr);
  TTF_Font** slot = &font->second;
  // An empty slot that already has work noted is still waiting to be opened; without work it has
  // failed.
  auto work = std::find_if(work_.begin(), work_.end(),
                           [slot](const FontWork& noted) { return noted.font == slot; });
  // A font that failed to open is not tried again (Layout answers nothing for it).
  if (work == work_.end() && !opening && !*slot) {
    frameItems_.push_back({&item, nullptr});
    return;
  }
  auto [it, added] = layouts_.try_emplace(LayoutKey(item, pixelSize, box));
  frameItems_.push_back({&item, &it->second});
  // A layout kept from before, or noted earlier for an equal item, needs no second job; the entry
  // is shared.
  if (!added) return;
  it->second.lastUsed = frame_;
  if (work == work_.end()) {
    work = work_.insert(work_.end(), FontWork{});
    work->font = slot;
    work->path = FontPath(item.bold);
    work->pixelSize = pixelSize;
    work->open = opening;
  }
  work->noted.push_back({&item, box, &it->second});
}

void SdlText::StartPreparing() {
  if (work_.empty() || preparing_.valid()) return;
  std::vector<std::function<void()>> jobs;
  jobs.reserve(work_.size());
  for (FontWork& work : work_) {
    // The job holds a reference into work_, which must not change until the wait is over. One job
    // per font keeps each font on a single thread.
    jobs.emplace_back([&work] {
      if (work.open) {
        const std::lock_guard<std::mutex> lock(FontOpening());
        *work.font = TTF_OpenFont(work.path, work.pixelSize);
        // SDL keeps its error text per thread, so it is saved here for the waiting thread to log.
        if (!*work.font) work.openError = TTF_GetError();
      }
      if (!*work.font) return;
      for (const FontWork::Noted& noted : work.noted)
        noted.layout->rendered = Render(*noted.item, noted.box, *work.font);
    });
  }
  preparing_ = SharedWorkPool().Start(std::move(jobs));
}

void SdlText::WaitForPrepared() {
  StartPreparing();
  preparing_.Wait();
  for (FontWork& work : work_) {
    if (work.open && !*work.font) {
      LogError(std::string("cannot open font ") + work.path + ": " + work.openError);
    }
    for (const FontWork::Noted& noted : work.noted)
      Finish(*noted.layout);
  }
  work_.clear();
}

// Call after the last Layout of the frame: it drops the raw item and layout pointers.
void SdlText::FinishPreparing() {
  WaitForPrepared();
  frameItems_.clear();
  nextItem_ = 0;
}

// Prepared items are matched by address and in order. If one is skipped, nextItem_ stays on it and
// later items are found by key instead, slower but with the same result. The returned pieces last
// until EndFrame drops the entry.
const std::vector<PlacedText>& SdlText::Layout(const DrawItem& item, glm::vec2 box) {
  static const std::vector<PlacedText> kNothing;
  if (!work_.empty()) WaitForPrepared();
  // The items prepared come in the order they were noted: their entries are known.
  if (nextItem_ < frameItems_.size() && frameItems_[nextItem_].item == &item) {
    CachedLayout* layout = frameItems_[nextItem_++].layout;
    if (!layout) return kNothing;
    layout->lastUsed = frame_;
    return layout->pieces;
  }
  const int pixelSize = PixelSize(item);
  TTF_Font* font = Font(pixelSize, item.bold);
  if (!font) return kNothing;
  auto [it, added] = layouts_.try_emplace(LayoutKey(item, pixelSize, box));
  if (added) {
    it->second.rendered = Render(item, box, font);
    Finish(it->second);
  }
  it->second.lastUsed = frame_;
  return it->second.pieces;
}

// Runs on pool threads as well as the caller's, so it makes only surfaces and leaves textures to
// Finish.
std::vector<SdlText::RenderedText> SdlText::Render(const DrawItem& item, glm::vec2 box,
                                                   TTF_Font* font) {
  const TextMeasure measure = [font](std::string_view text) {
    int width = 0;
    // The view need not end in a null, which SDL_ttf requires.
    const std::string copy(text);
    if (!copy.empty()) TTF_SizeUTF8(font, copy.c_str(), &width, nullptr);
    return static_cast<float>(width);
  };
  std::vector<RenderedText> rendered;
  const float lineHeight = static_cast<float>(TTF_FontLineSkip(font));
  for (const TextLine& line : LayoutText(item.runs, box, item.alignment, lineHeight, measure)) {
    for (const TextSegment& segment : line.segments) {
      // Empty or all-space segments have nothing to draw; their neighbours already carry their own
      // x.
      if (segment.text.find_first_not_of(' ') == std::string::npos) continue;
      SDL_Surface* surface =
          TTF_RenderUTF8_Blended(font, segment.text.c_str(), SDL_Color{255, 255, 255, 255});
      if (!surface) continue;
      RenderedText& piece = rendered.emplace_back();
      piece.run = segment.run;
      piece.topLeft = {segment.x, line.top};
      piece.surface = surface;
      // Rows are packed without padding, the size RasterText checks for: a 10 by 4 piece takes 160
      // bytes.
      piece.texels.resize(static_cast<std::size_t>(surface->w) * surface->h * 4);
      SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                        surface->pitch, SDL_PIXELFORMAT_RGBA32, piece.texels.data(),
                        surface->w * 4);
    }
  }
  return rendered;
}

// Takes over the rendered surfaces and frees each one, even when its texture fails and the piece
// is dropped.
void SdlText::Finish(CachedLayout& layout) {
  for (RenderedText& rendered : layout.rendered) {
    SDL_Surface* surface = rendered.surface;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const glm::vec2 size(static_cast<float>(surface->w), static_cast<float>(surface->h));
    SDL_FreeSurface(surface);
    if (!texture) continue;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    PlacedText& piece = layout.pieces.emplace_back();
    piece.run = rendered.run;
    piece.texture = texture;
    piece.topLeft = rendered.topLeft;
    piece.size = size;
    piece.texels = std::move(rendered.texels);
  }
  layout.rendered.clear();
}

// Run it after FinishPreparing, since frameItems_ may point at the entries erased here.
void SdlText::EndFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  for (auto it = layouts_.begin(); it != layouts_.end();) {
    if (frame_ - it->second.lastUsed > kFramesKeptUnused) {
      Release(it->second);
      it = layouts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
