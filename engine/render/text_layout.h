#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/draw_list.h"

namespace engine {

// Width in pixels of a piece of text in the font being laid out.
using TextMeasure = std::function<float(std::string_view text)>;

// A stretch of one run's text on one line, `x` pixels from the box's left edge.
struct TextSegment {
  std::size_t run = 0;  // index into the runs laid out
  std::string text;
  float x = 0.f;
  float width = 0.f;
};

// `top` is in pixels down from the box's top edge.
struct TextLine {
  std::vector<TextSegment> segments;
  float top = 0.f;
  float width = 0.f;
};

// Lays `runs` out in a box of `box` pixels (width, height): words wrap at the box's width (a
// word wider than the box keeps a line of its own and overflows), '\n' breaks a line, spaces at
// a wrap are dropped, and the block of lines is placed by `alignment` (it may overflow the box's
// height, centred for the middle anchors). A width of zero or less never wraps. Adjacent pieces
// of one run on a line form one segment.
std::vector<TextLine> LayoutText(const std::vector<TextRun>& runs, glm::vec2 box,
                                 TextAnchor alignment, float lineHeight,
                                 const TextMeasure& measure);

}  // namespace engine
