#include "sdk/ads/house_banner.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sdk/ads/smart_banner.h"

namespace sdk {

namespace {

constexpr float kGlyphWidth = 0.6f;  // of the font size: wider than the average glyph
constexpr float kSideRoom = 0.9f;    // of the strip's width the line may take
constexpr float kHeightShare = 0.4f;

}  // namespace

void LayOutHouseBanner(engine::RectTransform& strip, engine::Text& label,
                       const engine::Screen& screen) {
  const float height = SmartBannerHeight(screen);
  strip.SetSizeDelta({0.f, height});
  const float glyphs = static_cast<float>(std::max<std::size_t>(1, label.text.size()));
  const float fitsAcross = static_cast<float>(screen.width) * kSideRoom / (glyphs * kGlyphWidth);
  label.fontSize = std::min(height * kHeightShare, fitsAcross);
}

}  // namespace sdk
