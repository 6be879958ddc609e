/*
 * Turns a tween's linear progress into eased progress and looks eases up by name. Evaluate settles
 * the two ends itself and hands what lies between to the matching tweeny equation. It keeps no
 * state between calls. A new ease needs its member and name entry in the header as well as a case
 * here.
 */
#include "engine/tween/ease.h"

#include <algorithm>

#include <tweeny/easing.h>

namespace engine {

float Evaluate(Ease ease, float progress) {
  // The equations do not all land exactly on their ends (the exponential ones stop 2^-10
  // short), and a finished tween must rest exactly on its end value.
  if (progress <= 0.f) return 0.f;
  if (progress >= 1.f) return 1.f;
  using E = tweeny::easing;
  // Each equation below runs from 0 to 1, so its result is a fraction that can blend values of
  // other types: at 0.5, InQuad gives 0.25 and OutQuad 0.75.
  const float p = progress;
  switch (ease) {
    case Ease::Linear:
      return E::linear.run(p, 0.f, 1.f);
    case Ease::InSine:
      return E::sinusoidalIn.run(p, 0.f, 1.f);
    case Ease::OutSine:
      return E::sinusoidalOut.run(p, 0.f, 1.f);
    case Ease::InOutSine:
      return E::sinusoidalInOut.run(p, 0.f, 1.f);
    case Ease::InQuad:
      return E::quadraticIn.run(p, 0.f, 1.f);
    case Ease::OutQuad:
      return E::quadraticOut.run(p, 0.f, 1.f);
    case Ease::InOutQuad:
      return E::quadraticInOut.run(p, 0.f, 1.f);
    case Ease::InCubic:
      return E::cubicIn.run(p, 0.f, 1.f);
    case Ease::OutCubic:
      return E::cubicOut.run(p, 0.f, 1.f);
    case Ease::InOutCubic:
      return E::cubicInOut.run(p, 0.f, 1.f);
    case Ease::InQuart:
      return E::quarticIn.run(p, 0.f, 1.f);
    case Ease::OutQuart:
      return E::quarticOut.run(p, 0.f, 1.f);
    case Ease::InOutQuart:
      return E::quarticInOut.run(p, 0.f, 1.f);
    case Ease::InQuint:
      return E::quinticIn.run(p, 0.f, 1.f);
    case Ease::OutQuint:
      return E::quinticOut.run(p, 0.f, 1.f);
    case Ease::InOutQuint:
      return E::quinticInOut.run(p, 0.f, 1.f);
    case Ease::InExpo:
      return E::exponentialIn.run(p, 0.f, 1.f);
    case Ease::OutExpo:
      return E::exponentialOut.run(p, 0.f, 1.f);
    case Ease::InOutExpo:
      return E::exponentialInOut.run(p, 0.f, 1.f);
    case Ease::InCirc:
      return E::circularIn.run(p, 0.f, 1.f);
    case Ease::OutCirc:
      return E::circularOut.run(p, 0.f, 1.f);
    case Ease::InOutCirc:
      return E::circularInOut.run(p, 0.f, 1.f);
    // Back eases dip below 0 or rise above 1 on the way; the result is not clamped, so the
    // overshoot reaches the caller.
    case Ease::InBack:
      return E::backIn.run(p, 0.f, 1.f);
    case Ease::OutBack:
      return E::backOut.run(p, 0.f, 1.f);
    case Ease::InOutBack:
      return E::backInOut.run(p, 0.f, 1.f);
    case Ease::InElastic:
      return E::elasticIn.run(p, 0.f, 1.f);
    case Ease::OutElastic:
      return E::elasticOut.run(p, 0.f, 1.f);
    case Ease::InOutElastic:
      return E::elasticInOut.run(p, 0.f, 1.f);
    case Ease::InBounce:
      return E::bounceIn.run(p, 0.f, 1.f);
    case Ease::OutBounce:
      return E::bounceOut.run(p, 0.f, 1.f);
    case Ease::InOutBounce:
      return E::bounceInOut.run(p, 0.f, 1.f);
  }
  // Reached only by a value that is no member of Ease, such as a cast integer, which then eases
  // linearly. With no default label, compilers can warn when a new member lacks a case.
  return p;
}

bool EaseFromName(std::string_view name, Ease& ease) {
  return EnumFromName(name, ease);
}

}  // namespace engine
