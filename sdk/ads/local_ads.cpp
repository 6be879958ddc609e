#include "sdk/ads/local_ads.h"

#include <memory>
#include <utility>

#include "engine/app/settings.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "sdk/ads/house_banner.h"
#include "sdk/common/overlay.h"

namespace sdk {

namespace {

constexpr engine::Color kBannerColor = engine::Color::FromBytes(0xf2, 0xb1, 0x34);
constexpr engine::Color kInkColor = engine::Color::FromBytes(0x1d, 0x1d, 0x1f);
constexpr engine::Color kScrimColor = engine::Color::FromBytes(0x10, 0x12, 0x1a, 0xf0);
constexpr engine::Color kPanelColor = engine::Color::FromBytes(0x2e, 0x6b, 0xd1);
constexpr engine::Color kLightColor = engine::Color::FromBytes(0xff, 0xff, 0xff);

}  // namespace

LocalAdsSettings LocalAdsSettings::From(const engine::Settings& settings) {
  LocalAdsSettings result;
  result.fill = settings.GetBool("ads.fill", result.fill);
  result.latencySeconds = settings.GetDouble("ads.latencySeconds", result.latencySeconds);
  return result;
}

LocalAds::LocalAds(engine::Engine& engine, LocalAdsSettings settings)
    : engine_(engine), settings_(settings) {}

void LocalAds::Initialize(std::function<void()> onComplete) {
  engine::LogInfo("Ads: starting the local house-ad backend");
  deferred().AfterFrames(1, [onComplete = std::move(onComplete)] {
    engine::LogInfo("Ads: started");
    if (onComplete) onComplete();
  });
}

void LocalAds::Load(AdFormat format, const std::string& unitId,
                    std::function<void(bool, const std::string&)> onAnswer) {
  const std::string what = std::string(ToString(format)) + " " + unitId;
  engine::LogInfo("Ads: " + what + " loading");
  deferred().AfterSeconds(
      settings_.latencySeconds, engine_.time().realTimeSinceStart(),
      [fill = settings_.fill, what, onAnswer = std::move(onAnswer)] {
        const std::string message = fill ? "" : "no fill";
        engine::LogInfo("Ads: " + what + (fill ? " loaded" : " failed to load: no fill"));
        onAnswer(fill, message);
      });
}

void LocalAds::ShowBanner(const std::string& unitId, AdSize, AdPosition) {
  if (banner_) engine::Destroy(banner_.Get());
  engine::SceneObject* canvas = MakeOverlayCanvas(engine_, "Banner ad", kBannerSortingOrder);
  engine::SceneObject* strip = MakeOverlayRect(engine_, *canvas, "House ad", {0.f, 0.f}, {1.f, 0.f},
                                               {0.f, 0.f}, {0.5f, 0.f});
  strip->AddComponent<engine::Image>()->color = kBannerColor;
  engine::SceneObject* label = MakeOverlayRect(engine_, *strip, "Label", {0.f, 0.f}, {1.f, 1.f});
  bannerLabel_ = AddOverlayText(*label, std::string(kHouseBannerText), 0.f, kInkColor);
  bannerStrip_ = &RectOf(*strip);
  LayOutHouseBanner(*bannerStrip_, *bannerLabel_, engine_.screen());
  bannerLaidOutFor_ = {engine_.screen().width, engine_.screen().height};
  banner_ = canvas;
  engine::LogInfo("Ads: banner " + unitId + " shown at the bottom");
}

void LocalAds::ShowInterstitial(const std::string& unitId, std::function<void()> onClosed) {
  engine::SceneObject* canvas =
      MakeOverlayCanvas(engine_, "Interstitial ad", kInterstitialSortingOrder);
  // The scrim is a ray-cast target over the whole screen: nothing beneath gets the pointer.
  engine::SceneObject* scrim = MakeOverlayRect(engine_, *canvas, "Scrim", {0.f, 0.f}, {1.f, 1.f});
  scrim->AddComponent<engine::Image>()->color = kScrimColor;

  engine::SceneObject* panel =
      MakeOverlayRect(engine_, *scrim, "Panel", {0.1f, 0.3f}, {0.9f, 0.7f});
  panel->AddComponent<engine::Image>()->color = kPanelColor;
  // Sized for a 720 x 1280 screen, scaled to this one.
  const float scale = OverlayScale(engine_.screen());
  engine::SceneObject* title = MakeOverlayRect(engine_, *panel, "Title", {0.f, 0.55f}, {1.f, 1.f});
  AddOverlayText(*title, "House ad", 56.f * scale, kLightColor);
  engine::SceneObject* body = MakeOverlayRect(engine_, *panel, "Body", {0.f, 0.f}, {1.f, 0.55f});
  AddOverlayText(*body, "Thanks for playing Shell Game!", 36.f * scale, kLightColor);

  engine::SceneObject* close = MakeOverlayRect(engine_, *scrim, "Close", {1.f, 1.f}, {1.f, 1.f},
                                               glm::vec2(180.f, 96.f) * scale, {1.f, 1.f});
  RectOf(*close).SetAnchoredPosition(glm::vec2(-24.f, -24.f) * scale);
  close->AddComponent<engine::Image>()->color = kLightColor;
  auto* closeButton = close->AddComponent<engine::Button>();
  closeButton->isDefault = true;  // Enter closes the ad
  closeButton->onClick.AddListener(
      [this, onClosed = std::move(onClosed)] { CloseInterstitial(onClosed); });
  engine::SceneObject* closeLabel =
      MakeOverlayRect(engine_, *close, "Label", {0.f, 0.f}, {1.f, 1.f});
  AddOverlayText(*closeLabel, "Close", 40.f * scale, kInkColor);

  interstitial_ = canvas;
  closeControl_ = close;
  engine::LogInfo("Ads: interstitial " + unitId + " shown");
}

void LocalAds::CloseInterstitial(const std::function<void()>& onClosed) {
  if (!interstitial_ || interstitial_->IsDestroyRequested()) return;
  engine::Destroy(interstitial_.Get());
  interstitial_.Reset();
  closeControl_.Reset();
  engine::LogInfo("Ads: interstitial closed");
  if (onClosed) onClosed();
}

void LocalAds::OnStage(engine::FrameStage stage) {
  AdsBackend::OnStage(stage);
  if (stage != engine::FrameStage::AfterInput || !banner_ || !bannerStrip_ || !bannerLabel_) return;
  const engine::Screen& screen = engine_.screen();
  const glm::ivec2 size(screen.width, screen.height);
  if (size == bannerLaidOutFor_) return;
  LayOutHouseBanner(*bannerStrip_, *bannerLabel_, screen);
  bannerLaidOutFor_ = size;
}

LocalAds& InstallLocalAds(engine::Engine& engine, LocalAdsSettings settings) {
  engine::AddUiSystem(engine);
  return engine.AddSystem(std::make_unique<LocalAds>(engine, settings),
                          engine::FrameStage::AfterInput);
}

}  // namespace sdk
