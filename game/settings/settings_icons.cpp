#include "game/settings/settings_icons.h"

#include <cmath>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "game/icons/glyph_tile.h"

namespace {

constexpr engine::Color kOnSfx = engine::Color::FromBytes(48, 150, 200);
constexpr engine::Color kOnBgm = engine::Color::FromBytes(124, 84, 200);
constexpr engine::Color kOff = engine::Color::FromBytes(128, 128, 140);
constexpr engine::Color kGear = engine::Color::FromBytes(58, 70, 110);

using glm::vec2;

float Speaker(vec2 p) {
  using namespace glyph;
  const float cone =
      Union({Triangle(p, {30, 38}, {30, 58}, {52, 22}), Triangle(p, {30, 58}, {52, 74}, {52, 22})});
  return Union({Box(p, {26, 48}, {8, 10}, 2), cone});
}

float Waves(vec2 p) {
  using namespace glyph;
  const float right = 58.f - p.x;  // the half to the right of the speaker
  return Union(
      {Intersect(Ring(p, {52, 48}, 12, 6), right), Intersect(Ring(p, {52, 48}, 25, 6), right)});
}

float Cross(vec2 p) {
  using namespace glyph;
  return Union({Segment(p, {62, 38}, {80, 58}, 7), Segment(p, {62, 58}, {80, 38}, 7)});
}

float Notes(vec2 p) {
  using namespace glyph;
  return Union({Circle(p, {32, 68}, 10), Circle(p, {64, 60}, 10), Segment(p, {40, 68}, {40, 28}, 6),
                Segment(p, {72, 60}, {72, 20}, 6), Segment(p, {40, 28}, {72, 20}, 10)});
}

float StruckNotes(vec2 p) {
  using namespace glyph;
  // A clear gap along the stroke keeps the notes and the stroke apart.
  const float gap = Segment(p, {18, 18}, {78, 78}, 16);
  return Union({Subtract(Notes(p), gap), Segment(p, {20, 20}, {76, 76}, 7)});
}

float Gear(vec2 p) {
  using namespace glyph;
  const vec2 centre{48, 48};
  float teeth = Circle(p, centre, 24);
  for (int k = 0; k < 8; ++k) {
    const float angle = static_cast<float>(k) * 0.785398f;
    const vec2 d = p - centre;
    const vec2 turned{d.x * std::cos(angle) + d.y * std::sin(angle),
                      -d.x * std::sin(angle) + d.y * std::cos(angle)};
    teeth = Union({teeth, Box(turned + centre, {48, 18}, {7, 10}, 2)});
  }
  return Subtract(teeth, Circle(p, centre, 10));
}

std::vector<glyph::Icon> Icons() {
  return {
      {"sfx_on", kOnSfx,
       [](vec2 p) {
         return glyph::Union({Speaker(p), Waves(p)});
       }},
      {"sfx_off", kOff,
       [](vec2 p) {
         return glyph::Union({Speaker(p), Cross(p)});
       }},
      {"bgm_on", kOnBgm, Notes},
      {"bgm_off", kOff, StruckNotes},
      {"gear", kGear, Gear},
  };
}

}  // namespace

void AddSettingsIcons(engine::AssetDatabase& assets) {
  glyph::AddIcons(assets, "settings", Icons());
}
