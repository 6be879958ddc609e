#pragma once

#include <array>

#include "engine/core/color.h"

// The five ball colours for colour-blind players, by ball index (red, green, blue, yellow,
// white), with the symbol each ball carries in that mode. The colours stay apart under
// protanopia, deuteranopia and tritanopia (see ColourVision); the symbols tell the balls apart
// with no colour at all.
inline constexpr int kBallColours = 5;

enum class BallSymbol { Cross, Ring, Stripe, Star, Dot };

struct BallMark {
  engine::Color colour;
  BallSymbol symbol;
  const char* glyph;  // the symbol as the label writes it beside the colour word
};

const std::array<BallMark, kBallColours>& ColourSafeBalls();

// How a colour (its channels read as sRGB-coded, as FromBytes gives them) looks to a viewer with a
// colour-vision deficiency (full strength), as simulated on linear sRGB by the matrices of Machado,
// Oliveira and Fernandes (2009).
enum class ColourVision { Typical, Protanopia, Deuteranopia, Tritanopia };

struct Lab {
  double l = 0, a = 0, b = 0;
};

// The colour as seen with `vision`, in CIELAB (D65 white).
Lab SeenAs(const engine::Color& colour, ColourVision vision);
// CIE 1976 colour difference: the distance in CIELAB.
double DeltaE(const Lab& first, const Lab& second);
