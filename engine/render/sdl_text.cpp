#include "engine/render/sdl_text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/text_layout.h"

namespace engine {
namespace {

constexpr std::uint64_t kFramesKeptUnused = 180;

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

SdlText::~SdlText() {
  for (auto& [key, layout] : layouts_)
    Release(layout);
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

TTF_Font* SdlText::Font(int pixelSize, bool bold) {
  auto [it, added] = fonts_.try_emplace({pixelSize, bold}, nullptr);
  if (added) {
    const char* path = bold ? kBoldFontPath : kRegularFontPath;
    it->second = TTF_OpenFont(path, pixelSize);
    if (!it->second) LogError(std::string("cannot open font ") + path + ": " + TTF_GetError());
  }
  return it->second;
}

const std::vector<PlacedText>& SdlText::Layout(const DrawItem& item, glm::vec2 box) {
  static const std::vector<PlacedText> kNothing;
  const int pixelSize = std::clamp(static_cast<int>(std::lround(item.fontSize)), 1, 512);
  TTF_Font* font = Font(pixelSize, item.bold);
  if (!font) return kNothing;
  auto [it, added] = layouts_.try_emplace(LayoutKey(item, pixelSize, box));
  if (added) it->second = Build(item, box, font);
  it->second.lastUsed = frame_;
  return it->second.pieces;
}

SdlText::CachedLayout SdlText::Build(const DrawItem& item, glm::vec2 box, TTF_Font* font) {
  const TextMeasure measure = [font](std::string_view text) {
    int width = 0;
    const std::string copy(text);
    if (!copy.empty()) TTF_SizeUTF8(font, copy.c_str(), &width, nullptr);
    return static_cast<float>(width);
  };
  CachedLayout layout;
  const float lineHeight = static_cast<float>(TTF_FontLineSkip(font));
  for (const TextLine& line : LayoutText(item.runs, box, item.alignment, lineHeight, measure)) {
    for (const TextSegment& segment : line.segments) {
      if (segment.text.find_first_not_of(' ') == std::string::npos) continue;
      SDL_Surface* surface =
          TTF_RenderUTF8_Blended(font, segment.text.c_str(), SDL_Color{255, 255, 255, 255});
      if (!surface) continue;
      SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
      const glm::vec2 size(static_cast<float>(surface->w), static_cast<float>(surface->h));
      std::vector<std::uint8_t> texels(static_cast<std::size_t>(surface->w) * surface->h * 4);
      SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                        surface->pitch, SDL_PIXELFORMAT_RGBA32, texels.data(), surface->w * 4);
      SDL_FreeSurface(surface);
      if (!texture) continue;
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      PlacedText& piece = layout.pieces.emplace_back();
      piece.run = segment.run;
      piece.texture = texture;
      piece.topLeft = {segment.x, line.top};
      piece.size = size;
      piece.texels = std::move(texels);
    }
  }
  return layout;
}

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
