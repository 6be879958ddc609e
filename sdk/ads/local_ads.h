#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sdk/ads/ads_backend.h"

namespace engine {
class Settings;
}

namespace sdk {

// How the local backend answers: settings "ads.fill" (default true) and "ads.latencySeconds"
// (real seconds from a load to its answer, default 1).
struct LocalAdsSettings {
  bool fill = true;
  double latencySeconds = 1.0;

  static LocalAdsSettings From(const engine::Settings& settings);
};

// The ads backend of a desktop or headless run: offline house ads. A load answers after the
// latency (real time) and fills or fails as the settings say. A shown banner is a house-ad
// strip along the bottom of the window, laid out again whenever the screen's size changes; a
// shown interstitial (see HouseInterstitial) fills the window over every canvas, fitted again
// whenever the screen's size changes, blocks the pointer beneath it and closes from its close
// control, from Enter (the close control is the screen's default) or from the back key, which
// it takes so that nothing beneath sees it. Its lifecycle goes to the log as info lines
// starting "Ads: ".
class LocalAds : public AdsBackend {
 public:
  LocalAds(engine::Engine& engine, LocalAdsSettings settings);

  void Initialize(std::function<void()> onComplete) override;
  void Load(AdFormat format, const std::string& unitId,
            std::function<void(bool filled, const std::string& message)> onAnswer) override;
  void ShowBanner(const std::string& unitId, AdSize size, AdPosition position) override;
  void ShowInterstitial(const std::string& unitId, std::function<void()> onClosed) override;
  void OnStage(engine::FrameStage stage) override;

  // The on-screen parts, none while not shown.
  engine::SceneObject* banner() const { return banner_.Get(); }
  engine::SceneObject* interstitial() const { return interstitial_.Get(); }
  engine::SceneObject* closeControl() const { return closeControl_.Get(); }

 private:
  void CloseInterstitial();

  engine::Engine& engine_;
  LocalAdsSettings settings_;
  engine::Ref<engine::SceneObject> banner_;
  engine::Ref<engine::RectTransform> bannerStrip_;
  engine::Ref<engine::Text> bannerLabel_;
  glm::ivec2 bannerLaidOutFor_{0, 0};  // the screen size the banner was last laid out for
  engine::Ref<engine::SceneObject> interstitial_;
  engine::Ref<engine::SceneObject> closeControl_;
  std::function<void()> onInterstitialClosed_;  // the shown interstitial's, run once
  glm::ivec2 interstitialLaidOutFor_{0, 0};     // the screen size it was last fitted to
};

// Adds the local backend (and the UI system it draws with) to `engine`.
LocalAds& InstallLocalAds(engine::Engine& engine, LocalAdsSettings settings);

}  // namespace sdk
