#pragma once

#include <glm/vec4.hpp>

namespace engine {

// The drawable surface in pixels. The safe area is x, y, width, height with origin bottom-left;
// it equals the whole screen unless a notch is reported or simulated.
struct Screen {
  int width = 720;
  int height = 1280;
  float dpi = 160.f;
  glm::vec4 safeArea{0.f, 0.f, 720.f, 1280.f};
  bool fullScreen = false;

  void Resize(int w, int h) {
    const bool wasFull =
        safeArea == glm::vec4(0.f, 0.f, static_cast<float>(width), static_cast<float>(height));
    width = w;
    height = h;
    if (wasFull) safeArea = {0.f, 0.f, static_cast<float>(w), static_cast<float>(h)};
  }
};

}  // namespace engine
