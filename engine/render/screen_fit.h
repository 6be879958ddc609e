#pragma once

#include <glm/vec2.hpp>

#include "engine/render/front_end.h"

namespace engine {

struct Screen;

// The window size for a `reference` size (720 x 1280) scaled, keeping its shape, so it fills
// the `usable` display height, narrowed further if the display is not wide enough; at least
// one pixel each way. Without `grow`, a reference that fits the display is left as it is and
// only a larger one shrinks. A usable size of zero or less leaves the reference as it is.
glm::ivec2 FitWindowSize(glm::ivec2 reference, glm::ivec2 usable, bool grow = true);

// Sets the screen to `width` x `height` pixels. A simulated safe area in the options is given
// for the options' reference size and is scaled to the new size; otherwise the safe area is the
// whole screen.
void ApplyScreenSize(Screen& screen, int width, int height, const FrontEndOptions& options);

}  // namespace engine
