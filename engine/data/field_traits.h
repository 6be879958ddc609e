/*
 * Picks at compile time, from a field's type, how its value is read from JSON, written to a dump
 * and copied into a clone. Lists and maps hand each element to the traits of the element type, so
 * containers can be nested and references inside them are still redirected. Bad input goes to
 * LoadContext::Fail, which throws, so the lines after a check can rely on it. A type without a
 * specialisation does not compile, because the general template is only declared.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/core/type_info.h"
#include "engine/data/contexts.h"
#include "engine/data/enum_names.h"

namespace engine {

// How one field type is read from data, written to a dump and copied by a clone.
// The default copy is plain assignment; references remap through the clone map.
template <class V, class Enable = void>
struct FieldTraits;

namespace detail {
// Tells at compile time whether a type is a Ref: false in general, true through the specialisation
// below.
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
}  // namespace detail

namespace detail {
// A finite number that fits a float; a double as JSON holds it.
template <class F>
F ReadFloatingPoint(const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_number()) ctx.Fail("expected a number, got " + Excerpt(j));
  const double number = j.get<double>();
  // Written as a negation so that NaN is refused too, since a comparison with NaN is false. For a
  // float, 1e39 is above the maximum of about 3.4e38 and fails.
  if (!(std::abs(number) <= static_cast<double>(std::numeric_limits<F>::max()))) {
    ctx.Fail("number " + Excerpt(j) + " is out of range");
  }
  return static_cast<F>(number);
}

// A whole number that `I` can hold exactly.
template <class I>
I ReadInteger(const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_number()) ctx.Fail("expected a number, got " + Excerpt(j));
  // The JSON library stores 3.0 as a floating-point number, so it is refused here although its
  // value is whole.
  if (!j.is_number_integer()) ctx.Fail("expected a whole number, got " + Excerpt(j));
  // Each kind is fetched in its own 64-bit type: 18446744073709551615 fetched as signed would turn
  // into -1. std::in_range then compares by value, so 300 does not pass for an 8-bit type, nor -1
  // for an unsigned one.
  if (j.is_number_unsigned()) {
    if (const auto number = j.get<std::uint64_t>(); std::in_range<I>(number)) {
      return static_cast<I>(number);
    }
  } else if (const auto number = j.get<std::int64_t>(); std::in_range<I>(number)) {
    return static_cast<I>(number);
  }
  // Reached when the number did not fit. No return follows, because Fail does not come back.
  ctx.Fail("number " + Excerpt(j) + " is out of range (" +
           std::to_string(std::numeric_limits<I>::min()) + " to " +
           std::to_string(std::numeric_limits<I>::max()) + ")");
}
}  // namespace detail

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_arithmetic_v<V>>> {
  static void Read(const nlohmann::json& j, V& value, LoadContext& ctx) {
    // bool counts as an integral type, so it has to be singled out before the integer branch. 0
    // and 1 are not accepted for it.
    if constexpr (std::is_same_v<V, bool>) {
      if (!j.is_boolean()) ctx.Fail("expected true or false, got " + Excerpt(j));
      value = j.get<bool>();
    } else if constexpr (std::is_floating_point_v<V>) {
      value = detail::ReadFloatingPoint<V>(j, ctx);
    } else {
      value = detail::ReadInteger<V>(j, ctx);
    }
  }
  static nlohmann::json Write(const V& value, DumpContext&) { return value; }
  static void Copy(const V& src, V& dst, const CloneMap&) { dst = src; }
};

template <>
struct FieldTraits<std::string> {
  static void Read(const nlohmann::json& j, std::string& value, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a text, got " + Excerpt(j));
    value = j.get<std::string>();
  }
  static nlohmann::json Write(const std::string& value, DumpContext&) { return value; }
  static void Copy(const std::string& src, std::string& dst, const CloneMap&) { dst = src; }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const nlohmann::json& j, E& value, LoadContext& ctx) {
    // A member by name, or by the number it stands for; a number no member has is refused.
    if (j.is_number_integer()) {
      // Range-checked in the underlying type before the cast. With an 8-bit unsigned enumeration,
      // 257 would otherwise be cut to 1 and could pass as a real member.
      const E member = static_cast<E>(detail::ReadInteger<std::underlying_type_t<E>>(j, ctx));
      if (!EnumName(member)) ctx.Fail("unknown member " + Excerpt(j));
      value = member;
    } else if (!j.is_string() || !EnumFromName(j.get<std::string>(), value)) {
      ctx.Fail("unknown member " + Excerpt(j));
    }
  }
  static nlohmann::json Write(const E& value, DumpContext&) {
    // A value without a name is written as its number, so the dump still shows it.
    if (const char* name = EnumName(value)) return name;
    return static_cast<std::underlying_type_t<E>>(value);
  }
  static void Copy(const E& src, E& dst, const CloneMap&) { dst = src; }
};

namespace detail {
// `out` needs room for N floats. They are stored one by one, so a failure at the third leaves the
// first two already changed.
template <int N>
void ReadFloats(const nlohmann::json& j, float* out, LoadContext& ctx) {
  // The count must match exactly: a three-part vector refuses both [1, 2] and [1, 2, 3, 4].
  if (!j.is_array() || j.size() != N) {
    ctx.Fail("expected an array of " + std::to_string(N) + " numbers, got " + Excerpt(j));
  }
  for (int i = 0; i < N; ++i)
    out[i] = ReadFloatingPoint<float>(j[i], ctx);
}
}  // namespace detail

template <glm::length_t N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static void Read(const nlohmann::json& j, V& value, LoadContext& ctx) {
    // Passing the address of the first component works because glm keeps the components of a
    // vector next to each other.
    detail::ReadFloats<N>(j, &value[0], ctx);
  }
  static nlohmann::json Write(const V& value, DumpContext&) {
    nlohmann::json out = nlohmann::json::array();
    for (glm::length_t i = 0; i < N; ++i)
      out.push_back(value[i]);
    return out;
  }
  static void Copy(const V& src, V& dst, const CloneMap&) { dst = src; }
};

// Colours read as [r, g, b], [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Color> {
  static void Read(const nlohmann::json& j, Color& value, LoadContext& ctx);
  static nlohmann::json Write(const Color& value, DumpContext&);
  static void Copy(const Color& src, Color& dst, const CloneMap&) { dst = src; }
};

template <class T>
struct FieldTraits<Ref<T>> {
  static void Read(const nlohmann::json& j, Ref<T>& value, LoadContext& ctx) {
    if (j.is_null()) {
      value = nullptr;
      return;
    }
    if (!j.is_string()) ctx.Fail("expected a reference text or null, got " + Excerpt(j));
    // The cast relies on Resolve answering an object of the type it is given, or null.
    value = static_cast<T*>(ctx.Resolve(j.get<std::string>(), T::StaticType()));
  }
  static nlohmann::json Write(const Ref<T>& value, DumpContext& ctx) {
    return ctx.Describe(value.Get());
  }
  static void Copy(const Ref<T>& src, Ref<T>& dst, const CloneMap& map) {
    // Finds a copy only when the target was cloned too. A reference to a child inside the subtree
    // moves to the child's copy, while one to an object outside finds nothing and keeps its
    // target; null stays null.
    Object* copy = map.Find(src.Get());
    dst = copy ? static_cast<T*>(copy) : src.Get();
  }
};

template <class V>
struct FieldTraits<std::vector<V>> {
  static void Read(const nlohmann::json& j, std::vector<V>& value, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected an array, got " + Excerpt(j));
    // Cleared first so that resize makes fresh elements instead of reusing old ones. If an element
    // fails to read, the list keeps its new size with the rest at their defaults.
    value.clear();
    value.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i)
      FieldTraits<V>::Read(j[i], value[i], ctx);
  }
  static nlohmann::json Write(const std::vector<V>& value, DumpContext& ctx) {
    nlohmann::json out = nlohmann::json::array();
    for (const V& item : value)
      out.push_back(FieldTraits<V>::Write(item, ctx));
    return out;
  }
  static void Copy(const std::vector<V>& src, std::vector<V>& dst, const CloneMap& map) {
    // No clear is needed here, as each element is overwritten below.
    dst.resize(src.size());
    for (std::size_t i = 0; i < src.size(); ++i)
      FieldTraits<V>::Copy(src[i], dst[i], map);
  }
};

// Editor-filled dictionaries: a JSON object whose keys are enumeration names (or texts).
template <class K, class V>
struct FieldTraits<std::map<K, V>> {
  static void Read(const nlohmann::json& j, std::map<K, V>& value, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object, got " + Excerpt(j));
    // Entries from before the read, such as defaults set by a constructor, do not survive it.
    value.clear();
    for (const auto& [text, item] : j.items()) {
      K key{};
      if constexpr (std::is_enum_v<K>) {
        // JSON keys are texts, so an enumeration key is matched by name only; a number in quotes
        // is refused.
        if (!EnumFromName(text, key)) ctx.Fail("unknown key '" + text + "'");
      } else {
        key = text;
      }
      // value[key] adds a default item, which Read then fills in place.
      FieldTraits<V>::Read(item, value[key], ctx);
    }
  }
  static nlohmann::json Write(const std::map<K, V>& value, DumpContext& ctx) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, item] : value) {
      std::string text;
      if constexpr (std::is_enum_v<K>) {
        const char* name = EnumName(key);
        // A key without a name is written as its number in text form, for example "7".
        text = name ? name : std::to_string(static_cast<long long>(key));
      } else {
        text = key;
      }
      out[text] = FieldTraits<V>::Write(item, ctx);
    }
    return out;
  }
  static void Copy(const std::map<K, V>& src, std::map<K, V>& dst, const CloneMap& map) {
    // Without this, keys the new object was constructed with would remain beside the copied ones.
    // Keys are carried over unchanged; only the items go through the clone map.
    dst.clear();
    for (const auto& [key, item] : src)
      FieldTraits<V>::Copy(item, dst[key], map);
  }
};

}  // namespace engine
