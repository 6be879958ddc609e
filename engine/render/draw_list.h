#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/color.h"

namespace engine {

class Texture;

struct TextRun {
  std::string text;
  Color color;
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// One thing to draw over the world, in screen pixels with origin bottom-left (as input).
// A quad is textured when `texture` is set (else a plain colour); text is laid out by the
// renderer inside the quad's bounds: runs in order, wrapped at the bounds' width, aligned by
// `alignment`, `fontSize` pixels high (DejaVu Sans, or its bold), each run's colour multiplied
// by `color`. Turned or sheared bounds turn and shear the text with them.
//
// With `clipped`, the item (quad or text) is drawn only inside `clip`: x, y, width, height in
// screen pixels, origin bottom-left, edges on whole pixels as the renderer rounds them. A clip
// of no area draws nothing. Without `clipped`, `clip` is ignored.
struct DrawItem {
  enum class Kind { Quad, Text };
  Kind kind = Kind::Quad;
  glm::vec2 corners[4]{};  // bottom-left, top-left, top-right, bottom-right
  const Texture* texture = nullptr;
  glm::vec4 uv{0.f, 0.f, 1.f, 1.f};  // u0, v0, u1, v1 with v0 at the top of the texture
  Color color;                       // tint; its alpha includes every group alpha above
  std::vector<TextRun> runs;
  float fontSize = 32.f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  bool clipped = false;
  glm::vec4 clip{0.f};
};

// Items in drawing order: the first is drawn first, at the back.
struct DrawList {
  std::vector<DrawItem> items;

  // Empties the list, keeping the storage of the text items' runs for TakeRuns: a frame like
  // the one before it allocates nothing.
  void Clear() {
    spareRuns_.clear();
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
      if (!item->runs.empty()) spareRuns_.push_back(std::move(item->runs));
    }
    items.clear();
  }
  // The runs of a text item from before the last Clear, first item first (none when there are
  // no more): copying new runs over them reuses their storage.
  std::vector<TextRun> TakeRuns() {
    if (spareRuns_.empty()) return {};
    std::vector<TextRun> runs = std::move(spareRuns_.back());
    spareRuns_.pop_back();
    return runs;
  }

 private:
  std::vector<std::vector<TextRun>> spareRuns_;
};

// A system that draws over the world (the canvases) adds its items here each frame.
class OverlaySource {
 public:
  virtual ~OverlaySource() = default;
  virtual void CollectOverlay(DrawList& list) = 0;
};

}  // namespace engine
