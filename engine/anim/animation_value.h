#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/color.h"

namespace engine {

// A keyed value of a clip: a number, a row of numbers (vectors; colours as r, g, b, a) or a
// flag. Data files write them as 0.5, [1, 2, 3], "#ff8800" or true.
struct AnimationValue {
  enum class Kind { Number, Numbers, Flag };

  Kind kind = Kind::Number;
  std::vector<float> numbers{0.f};  // one for a number; none for a flag
  bool flag = false;

  static AnimationValue Number(float value) { return {Kind::Number, {value}, false}; }
  static AnimationValue Flag(bool value) { return {Kind::Flag, {}, value}; }
  static AnimationValue Numbers(std::vector<float> values) {
    return {Kind::Numbers, values, false};
  }
  static AnimationValue Of(glm::vec2 v) { return Numbers({v.x, v.y}); }
  static AnimationValue Of(glm::vec3 v) { return Numbers({v.x, v.y, v.z}); }
  static AnimationValue Of(glm::vec4 v) { return Numbers({v.x, v.y, v.z, v.w}); }
  static AnimationValue Of(const Color& c) { return Numbers({c.r, c.g, c.b, c.a}); }

  // True when the two can be blended: same kind and as many numbers.
  bool SameShape(const AnimationValue& other) const {
    return kind == other.kind && numbers.size() == other.numbers.size();
  }
  // Numbers blend in a straight line; flags (and values of different shapes) hold `from` until
  // t reaches 1.
  static AnimationValue Blend(const AnimationValue& from, const AnimationValue& to, float t);

  // As a field of the matching type reads it: a number, an array of numbers or true/false.
  nlohmann::json ToJson() const;

  friend bool operator==(const AnimationValue&, const AnimationValue&) = default;
};

}  // namespace engine
