/*
 * Reads, writes and copies four edge distances as a JSON object through the engine's field traits.
 * Reading is strict about what is present and lenient about what is absent.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "engine/data/contexts.h"
#include "engine/data/field_traits.h"

// Space kept inside a rect's edges, in whole UI units.
struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

// Read from {"left": 10, "right": 10, "top": 0, "bottom": 0} (missing sides are 0).
template <>
struct engine::FieldTraits<RectOffset> {
  static void Read(const nlohmann::json& j, RectOffset& value, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected {left, right, top, bottom}, got " + j.dump());
    // Cleared before the loop, so a side the JSON leaves out ends at 0 rather than keeping its
    // earlier value.
    value = {};
    for (const auto& [key, side] : j.items()) {
      int* into = key == "left"     ? &value.left
                  : key == "right"  ? &value.right
                  : key == "top"    ? &value.top
                  : key == "bottom" ? &value.bottom
                                    : nullptr;
      // Fail has to leave the function here, since `into` is null and is written through below.
      if (!into) ctx.Fail("unknown side '" + key + "' (left, right, top, bottom)");
      // A decimal such as 10.0 is refused too, not rounded.
      if (!side.is_number_integer()) ctx.Fail("expected a whole number, got " + side.dump());
      *into = side.get<int>();
    }
  }
  static nlohmann::json Write(const RectOffset& value, DumpContext&) {
    return {
        {"left", value.left}, {"right", value.right}, {"top", value.top}, {"bottom", value.bottom}};
  }
  static void Copy(const RectOffset& src, RectOffset& dst, const CloneMap&) { dst = src; }
};
