/*
 * Blends two keyed values and turns a value into the JSON that field readers take.
 */
#include "engine/anim/animation_value.h"

namespace engine {

AnimationValue AnimationValue::Blend(const AnimationValue& from, const AnimationValue& to,
                                     float t) {
  if (t >= 1.f) return to;
  if (from.kind == Kind::Flag || !from.SameShape(to)) return from;
  AnimationValue blended = from;
  for (std::size_t i = 0; i < blended.numbers.size(); ++i) {
    // Each number moves on its own: [0, 10] towards [1, 20] at t = 0.25 gives [0.25, 12.5].
    blended.numbers[i] += (to.numbers[i] - from.numbers[i]) * t;
  }
  return blended;
}

nlohmann::json AnimationValue::ToJson() const {
  switch (kind) {
    case Kind::Flag:
      return flag;
    case Kind::Number:
      return numbers.empty() ? 0.f : numbers.front();
    case Kind::Numbers:
      return numbers;
  }
  return nullptr;
}

}  // namespace engine
