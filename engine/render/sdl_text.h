#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// DejaVu Sans, as the fonts-dejavu-core package installs it.
inline constexpr const char* kRegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// One rendered stretch of text: white, to be tinted by its run's colour. `topLeft` is in pixels
// from the box's top-left corner, y down.
// `texels` are the texture's own, RGBA rows from the top, for a renderer that draws them itself;
// `tinted` is room for that renderer to keep them tinted by `tintedBy` between frames.
struct PlacedText {
  std::size_t run = 0;
  SDL_Texture* texture = nullptr;
  glm::vec2 topLeft{0.f};
  glm::vec2 size{0.f};
  std::vector<std::uint8_t> texels;
  mutable std::vector<std::uint8_t> tinted;
  mutable std::uint8_t tintedBy[4]{};
};

// Text items laid out and rendered through SDL2_ttf at their font size in pixels. Layouts and
// their rendered textures are cached by font, box, alignment and text, and dropped after a few
// seconds unused (counted in calls to EndFrame).
class SdlText {
 public:
  explicit SdlText(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlText();
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  // The item's text laid out in a box of `box` pixels; empty when its font cannot be opened.
  const std::vector<PlacedText>& Layout(const DrawItem& item, glm::vec2 box);
  void EndFrame();
  std::size_t cachedLayouts() const { return layouts_.size(); }

 private:
  struct CachedLayout {
    std::vector<PlacedText> pieces;
    std::uint64_t lastUsed = 0;
  };
  TTF_Font* Font(int pixelSize, bool bold);
  CachedLayout Build(const DrawItem& item, glm::vec2 box, TTF_Font* font);
  static void Release(CachedLayout& layout);

  SDL_Renderer* renderer_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;  // none for a font that failed to open
  std::unordered_map<std::string, CachedLayout> layouts_;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
