#pragma once

#include <map>
#include <string>
#include <type_traits>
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
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
}  // namespace detail

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_arithmetic_v<V>>> {
  static void Read(const nlohmann::json& j, V& value, LoadContext& ctx) {
    if constexpr (std::is_same_v<V, bool>) {
      if (!j.is_boolean()) ctx.Fail("expected true or false, got " + j.dump());
    } else {
      if (!j.is_number()) ctx.Fail("expected a number, got " + j.dump());
      if (std::is_integral_v<V> && !j.is_number_integer()) {
        ctx.Fail("expected a whole number, got " + j.dump());
      }
    }
    value = j.get<V>();
  }
  static nlohmann::json Write(const V& value, DumpContext&) { return value; }
  static void Copy(const V& src, V& dst, const CloneMap&) { dst = src; }
};

template <>
struct FieldTraits<std::string> {
  static void Read(const nlohmann::json& j, std::string& value, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a text, got " + j.dump());
    value = j.get<std::string>();
  }
  static nlohmann::json Write(const std::string& value, DumpContext&) { return value; }
  static void Copy(const std::string& src, std::string& dst, const CloneMap&) { dst = src; }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const nlohmann::json& j, E& value, LoadContext& ctx) {
    if (j.is_number_integer()) {
      value = static_cast<E>(j.get<std::underlying_type_t<E>>());
    } else if (!j.is_string() || !EnumFromName(j.get<std::string>(), value)) {
      ctx.Fail("unknown member " + j.dump());
    }
  }
  static nlohmann::json Write(const E& value, DumpContext&) {
    if (const char* name = EnumName(value)) return name;
    return static_cast<std::underlying_type_t<E>>(value);
  }
  static void Copy(const E& src, E& dst, const CloneMap&) { dst = src; }
};

namespace detail {
template <int N>
void ReadFloats(const nlohmann::json& j, float* out, LoadContext& ctx) {
  if (!j.is_array() || j.size() != N) {
    ctx.Fail("expected an array of " + std::to_string(N) + " numbers, got " + j.dump());
  }
  for (int i = 0; i < N; ++i) {
    if (!j[i].is_number()) ctx.Fail("expected numbers, got " + j.dump());
    out[i] = j[i].get<float>();
  }
}
}  // namespace detail

template <glm::length_t N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static void Read(const nlohmann::json& j, V& value, LoadContext& ctx) {
    detail::ReadFloats<N>(j, &value[0], ctx);
  }
  static nlohmann::json Write(const V& value, DumpContext&) {
    nlohmann::json out = nlohmann::json::array();
    for (glm::length_t i = 0; i < N; ++i) out.push_back(value[i]);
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
    if (!j.is_string()) ctx.Fail("expected a reference text or null, got " + j.dump());
    value = static_cast<T*>(ctx.Resolve(j.get<std::string>(), T::StaticType()));
  }
  static nlohmann::json Write(const Ref<T>& value, DumpContext& ctx) {
    return ctx.Describe(value.Get());
  }
  static void Copy(const Ref<T>& src, Ref<T>& dst, const CloneMap& map) {
    Object* copy = map.Find(src.Get());
    dst = copy ? static_cast<T*>(copy) : src.Get();
  }
};

template <class V>
struct FieldTraits<std::vector<V>> {
  static void Read(const nlohmann::json& j, std::vector<V>& value, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected an array, got " + j.dump());
    value.clear();
    value.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) FieldTraits<V>::Read(j[i], value[i], ctx);
  }
  static nlohmann::json Write(const std::vector<V>& value, DumpContext& ctx) {
    nlohmann::json out = nlohmann::json::array();
    for (const V& item : value) out.push_back(FieldTraits<V>::Write(item, ctx));
    return out;
  }
  static void Copy(const std::vector<V>& src, std::vector<V>& dst, const CloneMap& map) {
    dst.resize(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) FieldTraits<V>::Copy(src[i], dst[i], map);
  }
};

// Editor-filled dictionaries: a JSON object whose keys are enumeration names (or texts).
template <class K, class V>
struct FieldTraits<std::map<K, V>> {
  static void Read(const nlohmann::json& j, std::map<K, V>& value, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object, got " + j.dump());
    value.clear();
    for (const auto& [text, item] : j.items()) {
      K key{};
      if constexpr (std::is_enum_v<K>) {
        if (!EnumFromName(text, key)) ctx.Fail("unknown key '" + text + "'");
      } else {
        key = text;
      }
      FieldTraits<V>::Read(item, value[key], ctx);
    }
  }
  static nlohmann::json Write(const std::map<K, V>& value, DumpContext& ctx) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, item] : value) {
      std::string text;
      if constexpr (std::is_enum_v<K>) {
        const char* name = EnumName(key);
        text = name ? name : std::to_string(static_cast<long long>(key));
      } else {
        text = key;
      }
      out[text] = FieldTraits<V>::Write(item, ctx);
    }
    return out;
  }
  static void Copy(const std::map<K, V>& src, std::map<K, V>& dst, const CloneMap& map) {
    dst.clear();
    for (const auto& [key, item] : src) FieldTraits<V>::Copy(item, dst[key], map);
  }
};

}  // namespace engine
