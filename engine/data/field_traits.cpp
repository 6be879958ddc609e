/*
 * Reads a colour from hex text or from an array, and writes it as an array of four numbers.
 */
#include "engine/data/field_traits.h"

#include <cstdio>

namespace engine {

void FieldTraits<Color>::Read(const nlohmann::json& j, Color& value, LoadContext& ctx) {
  if (j.is_string()) {
    const std::string text = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The length picks the pattern: "#ff8000" has 7 characters and gives 255, 128 and 0 with alpha
    // left at 255.
    const bool ok =
        (text.size() == 7 && std::sscanf(text.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) ||
        (text.size() == 9 && std::sscanf(text.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4);
    if (!ok) ctx.Fail("expected a colour like \"#rrggbb\", got " + Excerpt(j));
    value = Color::FromBytes(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                             static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(a));
    return;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
    ctx.Fail("expected a colour as [r, g, b(, a)] or \"#rrggbb\", got " + Excerpt(j));
  }
  // Three numbers leave alpha at 1. The target is assigned after the loop, so a bad channel leaves
  // it unchanged.
  float channels[4] = {1.f, 1.f, 1.f, 1.f};
  for (std::size_t i = 0; i < j.size(); ++i) {
    channels[i] = detail::ReadFloatingPoint<float>(j[i], ctx);
  }
  value = {channels[0], channels[1], channels[2], channels[3]};
}

nlohmann::json FieldTraits<Color>::Write(const Color& value, DumpContext&) {
  return nlohmann::json::array({value.r, value.g, value.b, value.a});
}

}  // namespace engine
