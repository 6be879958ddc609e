/*
 * Draws each settings icon as a function from a point on the tile to a signed distance, negative
 * inside the shape. Small helpers build the speaker, waves, cross, notes, gear and marks from
 * glyph primitives, and SettingsIcons pairs them with a name and a tile colour. The on and off
 * versions share helpers, so a change to one shape shows in both.
 */
#include "game/settings/settings_icons.h"

#include <cmath>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "game/icons/glyph_tile.h"

namespace {

constexpr engine::Color kOnSfx = engine::Color::FromBytes(48, 150, 200);
constexpr engine::Color kOnBgm = engine::Color::FromBytes(124, 84, 200);
constexpr engine::Color kOnMarks = engine::Color::FromBytes(200, 120, 40);
constexpr engine::Color kOff = engine::Color::FromBytes(128, 128, 140);
constexpr engine::Color kGear = engine::Color::FromBytes(58, 70, 110);

using glm::vec2;

float Speaker(vec2 p) {
  using namespace glyph;
  const float cone = ConvexPolygon(p, {{30, 38}, {52, 22}, {52, 74}, {30, 58}});
  return Union({Box(p, {26, 48}, {8, 10}, 2), cone});
}

float Waves(vec2 p) {
  using namespace glyph;
  // Negative where x is above 58, so intersecting with it keeps only the arcs on that side of the
  // two rings.
  const float right = 58.f - p.x;  // the half to the right of the speaker
  return Union(
      {Intersect(Ring(p, {52, 48}, 12, 6), right), Intersect(Ring(p, {52, 48}, 25, 6), right)});
}

// A cross of two strokes from `from` to `to` (a box's opposite corners).
float Cross(vec2 p, vec2 from, vec2 to) {
  using namespace glyph;
  // From {62, 38} to {80, 58} the second stroke runs from {62, 58} to {80, 38}.
  return Union({Segment(p, from, to, 7), Segment(p, {from.x, to.y}, {to.x, from.y}, 7)});
}

// Two beamed notes, moved by `shift`.
float Notes(vec2 p, vec2 shift) {
  using namespace glyph;
  // Subtracting the shift from the sample point moves the drawing the other way: with {-10, 0} the
  // note head at x 32 appears at 22, which leaves room for the cross.
  const vec2 q = p - shift;
  return Union({Circle(q, {32, 68}, 10), Circle(q, {64, 60}, 10), Segment(q, {40, 68}, {40, 28}, 6),
                Segment(q, {72, 60}, {72, 20}, 6), Segment(q, {40, 28}, {72, 20}, 10)});
}

float Gear(vec2 p) {
  using namespace glyph;
  const vec2 centre{48, 48};
  float teeth = Circle(p, centre, 24);
  for (int k = 0; k < 8; ++k) {
    // An eighth of a full turn in radians, so the eight teeth are evenly spaced.
    const float angle = static_cast<float>(k) * 0.785398f;
    const vec2 d = p - centre;
    // The point is turned about the centre instead of the box. For k = 2 the tooth drawn above the
    // centre at {48, 18} lands to its right at {78, 48}.
    const vec2 turned{d.x * std::cos(angle) + d.y * std::sin(angle),
                      -d.x * std::sin(angle) + d.y * std::cos(angle)};
    teeth = Union({teeth, Box(turned + centre, {48, 18}, {7, 10}, 2)});
  }
  // The hole is cut last, out of the disc and teeth together.
  return Subtract(teeth, Circle(p, centre, 10));
}

// Four of the balls' symbols in a square: cross, ring, dot and stripe.
float Marks(vec2 p) {
  using namespace glyph;
  return Union({Plus(p, {30, 32}, 13, 7), Ring(p, {66, 32}, 11, 6), Circle(p, {30, 66}, 10),
                Box(p, {66, 66}, {14, 5})});
}

}  // namespace

std::vector<glyph::Icon> SettingsIcons() {
  return {
      {"sfx_on", kOnSfx,
       [](vec2 p) {
         return glyph::Union({Speaker(p), Waves(p)});
       }},
      {"sfx_off", kOff,
       [](vec2 p) {
         return glyph::Union({Speaker(p), Cross(p, {62, 38}, {80, 58})});
       }},
      {"bgm_on", kOnBgm,
       [](vec2 p) {
         return Notes(p, {0, 0});
       }},
      {"bgm_off", kOff,
       [](vec2 p) {
         return glyph::Union({Notes(p, {-10, 0}), Cross(p, {68, 58}, {84, 76})});
       }},
      {"marks_on", kOnMarks, Marks},
      {"marks_off", kOff, Marks},
      {"gear", kGear, Gear},
  };
}
