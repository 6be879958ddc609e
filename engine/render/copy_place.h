#pragma once

#include <glm/vec2.hpp>

#include "engine/render/quad_raster.h"

namespace engine {

// Where SDL's software renderer puts an upright copy of a texture's part, and which texels it
// stretches for it: the part is stretched to a picture of `width` x `height`, and the picture's
// pixels from (`fromX`, `fromY`) land on `shown`, which holds every pixel drawn.
struct CopyPlace {
  RasterRect part;  // texels
  int width = 0;
  int height = 0;
  int fromX = 0;
  int fromY = 0;
  RasterRect shown;  // pixels
};

// Places a copy of `part` (texels, inside a texture of `texture` texels) drawn to `rect` (pixels)
// on a surface of `surface` pixels through `clip` (pixels), as SDL does it: a copy at the part's
// own size is cut to the clip texel for pixel; a scaled copy that sticks out of the surface is
// stretched whole, then cut; one inside the surface has its edges moved to the clip in floating
// point, and the texels left are stretched to the pixels left. False when nothing is drawn.
bool PlaceCopy(RasterRect part, glm::ivec2 texture, RasterRect rect, RasterRect clip,
               glm::ivec2 surface, CopyPlace& place);

}  // namespace engine
