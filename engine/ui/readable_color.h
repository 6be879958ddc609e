#pragma once

#include "engine/core/color.h"

namespace engine {

// Relative luminance of a colour's sRGB channels (alpha ignored), 0 for black to 1 for white.
float RelativeLuminance(const Color& color);
// The contrast ratio of two colours, from 1 (the same luminance) to 21 (black on white).
float ContrastRatio(const Color& a, const Color& b);
// `color` mixed toward white on a dark background, toward black on a light one, by the least
// amount that gives at least `minimum` contrast against `background`; unchanged when it already
// has it. The hue stays, so a colour word keeps its meaning. Alpha is kept.
Color ReadableOn(const Color& color, const Color& background, float minimum = 4.5f);

}  // namespace engine
