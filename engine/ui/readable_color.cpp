/*
 * Computes the contrast between two colours from their linearised sRGB luminance and, where it is
 * too low, shifts a colour toward white or black until it reads against its background.
 */
#include "engine/ui/readable_color.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Linear(float channel) {
  return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

Color Mix(const Color& from, const Color& to, float amount) {
  return {from.r + (to.r - from.r) * amount, from.g + (to.g - from.g) * amount,
          from.b + (to.b - from.b) * amount, from.a};
}

}  // namespace

float RelativeLuminance(const Color& color) {
  return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

float ContrastRatio(const Color& a, const Color& b) {
  const float la = RelativeLuminance(a);
  const float lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color ReadableOn(const Color& color, const Color& background, float minimum) {
  if (ContrastRatio(color, background) >= minimum) return color;
  // The luminance where black and white contrast equally with the background.
  const bool dark = RelativeLuminance(background) < 0.1791f;
  const Color target = dark ? Color{1.f, 1.f, 1.f, color.a} : Color{0.f, 0.f, 0.f, color.a};
  float low = 0.f, high = 1.f;
  // Bisects the mix amount. `high` moves only to amounts that met the minimum, so it is the one
  // returned; if even the pure target falls short, `high` stays at 1 and the result is that
  // target.
  for (int step = 0; step < 20; ++step) {
    const float middle = (low + high) * 0.5f;
    (ContrastRatio(Mix(color, target, middle), background) >= minimum ? high : low) = middle;
  }
  return Mix(color, target, high);
}

}  // namespace engine
