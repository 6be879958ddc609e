#pragma once

#include <string_view>

#include "engine/core/screen.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace sdk {

// What the local backend's banner says: it advertises only what the game has.
inline constexpr std::string_view kHouseBannerText = "Shell Game: beat your best! (house ad)";

// Lays the house-ad strip out for `screen`: the smart banner's height along the bottom, and a
// label size at which `label`'s text stays on one line inside the strip (its glyphs taken as
// at most 0.6 of the size wide), no larger than 0.4 of the strip's height. Pixels.
void LayOutHouseBanner(engine::RectTransform& strip, engine::Text& label,
                       const engine::Screen& screen);

}  // namespace sdk
