#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/work_pool.h"
#include "engine/render/draw_list.h"

struct SDL_Renderer;
struct SDL_Surface;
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
//
// A frame's new layouts can be made on the shared work pool while the renderer draws what comes
// before them (the first frame's labels, a screen that opens): Prepare each text item the frame
// lays out, then StartPreparing. The layouts of one font are made one after another, on one
// thread; the textures are made on the renderer's thread, when Layout first asks for one of them.
class SdlText {
 public:
  explicit SdlText(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlText();
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  // Notes the item's text in a box of `box` pixels for StartPreparing, unless it is laid out
  // already or noted.
  void Prepare(const DrawItem& item, glm::vec2 box);
  // Hands the noted layouts over to the pool. The items noted must stay where they are until
  // FinishPreparing.
  void StartPreparing();
  // Waits for the layouts handed over, if any, makes their textures and forgets the notes.
  void FinishPreparing();
  // The item's text laid out in a box of `box` pixels (waiting for the layouts being prepared,
  // if any); empty when its font cannot be opened. Items noted are found without looking them
  // up again when they are asked for in the order they were noted.
  const std::vector<PlacedText>& Layout(const DrawItem& item, glm::vec2 box);
  void EndFrame();
  std::size_t cachedLayouts() const { return layouts_.size(); }

 private:
  // A stretch of text rendered but still without its texture, which only the renderer's thread
  // may make.
  struct RenderedText {
    std::size_t run = 0;
    glm::vec2 topLeft{0.f};
    SDL_Surface* surface = nullptr;
    std::vector<std::uint8_t> texels;
  };
  struct CachedLayout {
    std::vector<PlacedText> pieces;
    std::uint64_t lastUsed = 0;
    std::vector<RenderedText> rendered;  // while prepared: the pieces without their textures
  };
  // The layouts noted for one font: its slot in fonts_ (opened by the job when `open`), and
  // each item with its box and cache entry.
  struct FontWork {
    TTF_Font** font = nullptr;
    const char* path = nullptr;
    int pixelSize = 0;
    bool open = false;
    std::string openError;
    struct Noted {
      const DrawItem* item;
      glm::vec2 box;
      CachedLayout* layout;
    };
    std::vector<Noted> noted;
  };
  // Where a noted item's layout is kept; none when its font failed to open.
  struct NotedItem {
    const DrawItem* item;
    CachedLayout* layout;
  };
  TTF_Font* Font(int pixelSize, bool bold);
  void WaitForPrepared();
  static std::vector<RenderedText> Render(const DrawItem& item, glm::vec2 box, TTF_Font* font);
  // Makes the rendered pieces' textures (and frees their surfaces).
  void Finish(CachedLayout& layout);
  static void Release(CachedLayout& layout);

  SDL_Renderer* renderer_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;  // none for a font that failed to open
  std::unordered_map<std::string, CachedLayout> layouts_;
  std::vector<FontWork> work_;  // noted or being prepared; its storage is reused
  WorkPool::Batch preparing_;
  std::vector<NotedItem> frameItems_;  // every item noted since FinishPreparing, in order
  std::size_t nextItem_ = 0;           // the next of them Layout expects
  std::uint64_t frame_ = 0;
};

}  // namespace engine
