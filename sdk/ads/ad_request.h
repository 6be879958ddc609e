#pragma once

namespace sdk {

// What an ad load asks for. The stand-ins serve house ads only, so the default request (no
// keywords, extras or targeting) is the only one there is.
struct AdRequest {
  static AdRequest Default() { return {}; }
};

// Banner sizes and places: the smart banner is the full width of the screen with a height the
// SDK picks for the device; bottom is anchored to the bottom edge, centred horizontally.
enum class AdSize { SmartBanner };
enum class AdPosition { Bottom };

// Which kind of ad a load is for.
enum class AdFormat { Banner, Interstitial };

const char* ToString(AdFormat format);

}  // namespace sdk
