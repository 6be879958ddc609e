#pragma once

#include <memory>

#include "engine/core/color.h"
#include "engine/render/texture.h"

namespace engine {

// Pictures painted in code, anti-aliased, with straight alpha and transparent surroundings.
// Sizes are in pixels; each answers a new texture.

// A ball lit from the upper left: soft highlight, darker rim. `diameter` pixels square.
std::unique_ptr<Texture> PaintBall(Color base, int diameter);
// An upside-down cup seen from the front and a little above: a truncated cone, narrow closed
// end at the top, wide open rim at the bottom with a highlight, shaded round its body.
std::unique_ptr<Texture> PaintCup(Color base, int width, int height);
// Table felt: `base` with a fine deterministic grain and edges a little darker.
std::unique_ptr<Texture> PaintFelt(Color base, int size);
// A soft black ellipse filling the texture, densest at its centre with `opacity`.
std::unique_ptr<Texture> PaintShadow(int width, int height, float opacity);
// A white rectangle with corners rounded by `radius` pixels.
std::unique_ptr<Texture> PaintRoundedRect(int width, int height, float radius);
// A square of one colour.
std::unique_ptr<Texture> PaintSolid(Color color, int size);

}  // namespace engine
