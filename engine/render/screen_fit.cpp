/*
 * Works out sizes for the front end: a window size that fits the display, and the engine screen's
 * size and safe area once the real pixel size is known.
 */
#include "engine/render/screen_fit.h"

#include <algorithm>

#include "engine/core/screen.h"

namespace engine {

glm::ivec2 FitWindowSize(glm::ivec2 reference, glm::ivec2 usable, bool grow) {
  if (usable.x <= 0 || usable.y <= 0 || reference.x <= 0 || reference.y <= 0) return reference;
  if (!grow && reference.x <= usable.x && reference.y <= usable.y) return reference;
  // Whole-number arithmetic, so the limiting side is met exactly.
  const long long rx = reference.x, ry = reference.y, ux = usable.x, uy = usable.y;
  // Cross-multiplying compares the shapes without rounding. For 720 x 1280 in 1920 x 1032, 743040
  // <= 2457600, so height limits and the width is 743040 / 1280 = 580, rounded down.
  if (uy * rx <= ux * ry) return {static_cast<int>(std::max(1LL, uy * rx / ry)), usable.y};
  return {usable.x, static_cast<int>(std::max(1LL, ux * ry / rx))};
}

void ApplyScreenSize(Screen& screen, int width, int height, const FrontEndOptions& options) {
  screen.width = width;
  screen.height = height;
  if (options.safeArea && options.width > 0 && options.height > 0) {
    const float sx = static_cast<float>(width) / static_cast<float>(options.width);
    const float sy = static_cast<float>(height) / static_cast<float>(options.height);
    const glm::vec4 area = *options.safeArea;
    screen.safeArea = {area.x * sx, area.y * sy, area.z * sx, area.w * sy};
  } else {
    screen.safeArea = {0.f, 0.f, static_cast<float>(width), static_cast<float>(height)};
  }
}

}  // namespace engine
