/*
 * Works out a height step in 160-dpi units and scales it back: 1280 pixels at 320 dpi are 640
 * units, giving 100 pixels.
 */
#include "sdk/ads/smart_banner.h"

namespace sdk {

float SmartBannerHeight(const engine::Screen& screen) {
  const float pixelsPerUnit = screen.dpi > 0.f ? screen.dpi / 160.f : 1.f;
  const float heightUnits = static_cast<float>(screen.height) / pixelsPerUnit;
  const float bannerUnits = heightUnits <= 400.f ? 32.f : heightUnits <= 720.f ? 50.f : 90.f;
  return bannerUnits * pixelsPerUnit;
}

}  // namespace sdk
