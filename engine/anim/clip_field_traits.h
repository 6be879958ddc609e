#pragma once

#include "engine/anim/animation_clip.h"
#include "engine/data/field_traits.h"

// How clips and animator states read from data, dump and clone (the field tables use these).
namespace engine {

template <>
struct FieldTraits<AnimationValue> {
  static void Read(const nlohmann::json& j, AnimationValue& value, LoadContext& ctx);
  static nlohmann::json Write(const AnimationValue& value, DumpContext&) { return value.ToJson(); }
  static void Copy(const AnimationValue& src, AnimationValue& dst, const CloneMap&) { dst = src; }
};

template <>
struct FieldTraits<AnimationKey> {
  static void Read(const nlohmann::json& j, AnimationKey& key, LoadContext& ctx);
  static nlohmann::json Write(const AnimationKey& key, DumpContext& ctx);
  static void Copy(const AnimationKey& src, AnimationKey& dst, const CloneMap&) { dst = src; }
};

// Keys come out in time order; keys of different shapes in one track are an error.
template <>
struct FieldTraits<PropertyTrack> {
  static void Read(const nlohmann::json& j, PropertyTrack& track, LoadContext& ctx);
  static nlohmann::json Write(const PropertyTrack& track, DumpContext& ctx);
  static void Copy(const PropertyTrack& src, PropertyTrack& dst, const CloneMap&) { dst = src; }
};

template <>
struct FieldTraits<AnimationEventKey> {
  static void Read(const nlohmann::json& j, AnimationEventKey& event, LoadContext& ctx);
  static nlohmann::json Write(const AnimationEventKey& event, DumpContext&);
  static void Copy(const AnimationEventKey& src, AnimationEventKey& dst, const CloneMap&) {
    dst = src;
  }
};

namespace detail {
// Fails on keys outside `known` and when a `required` one is missing.
void CheckAnimationKeys(const nlohmann::json& j, std::initializer_list<const char*> known,
                        std::initializer_list<const char*> required, LoadContext& ctx);
}  // namespace detail

}  // namespace engine
