/*
 * Builds the list of item icons, each a name, a tile colour and a glyph function. The glyphs
 * capture nothing and are called later, once per pixel, by PaintTile. Their coordinates are fixed
 * to the 96-pixel canvas with its centre at (48, 48), so another icon size would need them
 * redrawn.
 */
#include "game/items/item_icons.h"

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "game/icons/glyph_tile.h"

std::vector<glyph::Icon> ItemIcons() {
  using glm::vec2;
  using namespace glyph;
  return {
      {"speed", engine::Color::FromBytes(232, 84, 60),
       [](vec2 p) {  // two chevrons pointing right
         // Each chevron is two strokes meeting at its tip; the second is the first moved 22 pixels
         // right.
         return Union({Segment(p, {26, 28}, {46, 48}, 9), Segment(p, {46, 48}, {26, 68}, 9),
                       Segment(p, {48, 28}, {68, 48}, 9), Segment(p, {68, 48}, {48, 68}, 9)});
       }},
      {"camera_shake", engine::Color::FromBytes(124, 84, 200),
       [](vec2 p) {  // a camera between shake marks
         // Cutting a radius of 8 and filling one of 4 leaves a tile-coloured ring 4 pixels wide as
         // the lens.
         return Union({Subtract(Box(p, {48, 52}, {20, 14}, 4), Circle(p, {48, 52}, 8)),
                       Circle(p, {48, 52}, 4), Box(p, {40, 35}, {7, 4}),
                       Segment(p, {15, 40}, {15, 64}, 5), Segment(p, {81, 40}, {81, 64}, 5)});
       }},
      {"cup_count", engine::Color::FromBytes(206, 120, 54),
       [](vec2 p) {  // a cup with a plus
         const float cone = Triangle(p, {14, 76}, {58, 76}, {36, 4});
         // The max cuts the cone flat at y = 26: at y = 10 the term is 16, which counts as
         // outside.
         return Union({std::max(cone, 26.f - p.y), Plus(p, {72, 38}, 12, 7)});
       }},
      {"shuffle_count", engine::Color::FromBytes(48, 150, 200),
       [](vec2 p) {  // two crossing arrows
         return Union({Segment(p, {22, 30}, {66, 66}, 7), Segment(p, {22, 66}, {66, 30}, 7),
                       Triangle(p, {76, 74}, {58, 72}, {74, 56}),
                       Triangle(p, {76, 22}, {58, 24}, {74, 40})});
       }},
      {"advertisement", engine::Color::FromBytes(60, 160, 90),
       [](vec2 p) {  // a screen with a play mark
         // The inner box is 6 pixels smaller on each side, leaving a frame that thick with room
         // for the play mark.
         const float screen =
             Subtract(Box(p, {48, 46}, {30, 22}, 5), Box(p, {48, 46}, {24, 16}, 3));
         return Union({screen, Triangle(p, {42, 36}, {42, 56}, {58, 46}),
                       Segment(p, {36, 76}, {60, 76}, 6)});
       }},
      {"ball_count", engine::Color::FromBytes(220, 170, 40),
       [](vec2 p) {  // a ball with a plus
         return Union({Circle(p, {38, 54}, 20), Plus(p, {72, 30}, 12, 7)});
       }},
  };
}
