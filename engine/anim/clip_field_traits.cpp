/*
 * Converts keys, tracks and events between JSON and their structs. Reading an object starts with
 * CheckAnimationKeys, which settles which names are present before values are fetched. Reading a
 * track then establishes what sampling relies on: at least one key, one shape and time order.
 */
#include "engine/anim/clip_field_traits.h"

#include <algorithm>
#include <string>

namespace engine {

void detail::CheckAnimationKeys(const nlohmann::json& j, std::initializer_list<const char*> known,
                                std::initializer_list<const char*> required, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("expected an object, got " + Excerpt(j));
  for (const auto& item : j.items()) {
    const std::string& key = item.key();  // a structured binding cannot be captured in clang 14
    // A misspelt optional name, such as "sped" for "speed", fails here instead of quietly leaving
    // the default.
    if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; })) {
      ctx.Fail("unknown key '" + key + "'");
    }
  }
  for (const char* key : required) {
    // The readers go on to index `j` with [], which on a const JSON object requires the key to
    // exist.
    if (!j.contains(key)) ctx.Fail(std::string("missing '") + key + "'");
  }
}

void FieldTraits<AnimationValue>::Read(const nlohmann::json& j, AnimationValue& value,
                                       LoadContext& ctx) {
  if (j.is_boolean()) {
    value = AnimationValue::Flag(j.get<bool>());
  } else if (j.is_number()) {
    value = AnimationValue::Number(detail::ReadFloatingPoint<float>(j, ctx));
  } else if (j.is_string()) {
    Color colour;
    // A colour such as "#ff8800" becomes four numbers, the same shape as an array of four, so one
    // track may mix both.
    FieldTraits<Color>::Read(j, colour, ctx);
    value = AnimationValue::Of(colour);
  } else if (j.is_array() && !j.empty()) {
    // [0.5] stays a row of one number. Its shape differs from a plain 0.5, so the two cannot share
    // a track.
    std::vector<float> numbers;
    for (const auto& item : j) {
      if (!item.is_number()) ctx.Fail("expected an array of numbers, got " + Excerpt(j));
      numbers.push_back(detail::ReadFloatingPoint<float>(item, ctx));
    }
    value = AnimationValue::Numbers(std::move(numbers));
  } else {
    ctx.Fail("expected a number, an array of numbers, a colour or true/false, got " + Excerpt(j));
  }
}

void FieldTraits<AnimationKey>::Read(const nlohmann::json& j, AnimationKey& key, LoadContext& ctx) {
  detail::CheckAnimationKeys(j, {"time", "value"}, {"time", "value"}, ctx);
  FieldTraits<float>::Read(j["time"], key.time, ctx);
  FieldTraits<AnimationValue>::Read(j["value"], key.value, ctx);
}

nlohmann::json FieldTraits<AnimationKey>::Write(const AnimationKey& key, DumpContext& ctx) {
  // A value read from a colour string is written as an array of four numbers, which reads back to
  // the same shape.
  return {{"time", key.time}, {"value", FieldTraits<AnimationValue>::Write(key.value, ctx)}};
}

void FieldTraits<PropertyTrack>::Read(const nlohmann::json& j, PropertyTrack& track,
                                      LoadContext& ctx) {
  detail::CheckAnimationKeys(j, {"path", "component", "field", "keys"}, {"field", "keys"}, ctx);
  // Reset first, so that an omitted path or component is empty and not left over from before.
  track = {};
  if (j.contains("path")) FieldTraits<std::string>::Read(j["path"], track.path, ctx);
  if (j.contains("component")) FieldTraits<std::string>::Read(j["component"], track.component, ctx);
  FieldTraits<std::string>::Read(j["field"], track.field, ctx);
  FieldTraits<std::vector<AnimationKey>>::Read(j["keys"], track.keys, ctx);
  const std::string what = "track '" + track.path + ":" + track.component + "." + track.field + "'";
  if (track.keys.empty()) ctx.Fail(what + " has no keys");
  // Only the active flag may leave the component out, because it belongs to the object itself.
  if (!track.IsActiveFlag() && track.component.empty()) ctx.Fail(what + " names no component");
  for (const AnimationKey& key : track.keys) {
    if (!key.value.SameShape(track.keys.front().value)) {
      ctx.Fail(what + " mixes values of different shapes");
    }
  }
  // Keys at the same time keep their file order, which allows a jump: 0 at 0 s, 0 at 0.3 s and 1
  // at 0.3 s hold 0 until 0.3 s and give 1 from there on. AddKey would replace the earlier key
  // instead.
  std::stable_sort(track.keys.begin(), track.keys.end(),
                   [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
}

nlohmann::json FieldTraits<PropertyTrack>::Write(const PropertyTrack& track, DumpContext& ctx) {
  return {{"path", track.path},
          {"component", track.component},
          {"field", track.field},
          {"keys", FieldTraits<std::vector<AnimationKey>>::Write(track.keys, ctx)}};
}

void FieldTraits<AnimationEventKey>::Read(const nlohmann::json& j, AnimationEventKey& event,
                                          LoadContext& ctx) {
  detail::CheckAnimationKeys(j, {"time", "name"}, {"time", "name"}, ctx);
  FieldTraits<float>::Read(j["time"], event.time, ctx);
  FieldTraits<std::string>::Read(j["name"], event.name, ctx);
}

nlohmann::json FieldTraits<AnimationEventKey>::Write(const AnimationEventKey& event, DumpContext&) {
  return {{"time", event.time}, {"name", event.name}};
}

}  // namespace engine
