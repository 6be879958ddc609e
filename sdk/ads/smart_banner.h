#pragma once

#include "engine/core/screen.h"

namespace sdk {

// The smart banner's height in screen pixels for a screen: 32, 50 or 90 density-independent
// pixels (160 to the inch) as the screen is at most 400, at most 720 or more of them tall.
float SmartBannerHeight(const engine::Screen& screen);

}  // namespace sdk
