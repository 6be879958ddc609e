/*
 * Serves ads without a network: loads are answered from settings after a delay, and shown ads are
 * built from UI objects on overlay canvases. Loads and start-up answer through the deferred queue,
 * while showing takes effect inside the call. Each ad remembers the screen size it was laid out
 * for, and OnStage compares that with the current size to decide when to lay it out again. The
 * close button and the back key both end in CloseInterstitial, which removes the ad and then
 * reports the closing.
 */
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
#include "sdk/ads/house_interstitial.h"
#include "sdk/common/overlay.h"

namespace sdk {

namespace {

constexpr engine::Color kBannerColor = engine::Color::FromBytes(0xf2, 0xb1, 0x34);
constexpr engine::Color kInkColor = engine::Color::FromBytes(0x1d, 0x1d, 0x1f);

}  // namespace

LocalAdsSettings LocalAdsSettings::From(const engine::Settings& settings) {
  LocalAdsSettings result;
  // The struct's own initial values are the fallbacks, so the defaults are kept in one place.
  result.fill = settings.GetBool("ads.fill", result.fill);
  result.latencySeconds = settings.GetDouble("ads.latencySeconds", result.latencySeconds);
  return result;
}

LocalAds::LocalAds(engine::Engine& engine, LocalAdsSettings settings)
    : engine_(engine), settings_(settings) {}

void LocalAds::Initialize(std::function<void()> onComplete) {
  engine::LogInfo("Ads: starting the local house-ad backend");
  // Waiting a frame keeps the callback out of the caller's own call; it may be empty, hence the
  // test before it runs.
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
  // The unit id is not compared: whichever banner is up is destroyed, so a new one never stacks on
  // the old.
  if (banner_) engine::Destroy(banner_.Get());
  engine::SceneObject* canvas = MakeOverlayCanvas(engine_, "Banner ad", kBannerSortingOrder);
  engine::SceneObject* strip = MakeOverlayRect(engine_, *canvas, "House ad", {0.f, 0.f}, {1.f, 0.f},
                                               {0.f, 0.f}, {0.5f, 0.f});
  strip->AddComponent<engine::Image>()->color = kBannerColor;
  engine::SceneObject* label = MakeOverlayRect(engine_, *strip, "Label", {0.f, 0.f}, {1.f, 1.f});
  // The size of 0 lasts only until LayOutHouseBanner sets the real one. That call needs the text
  // in place, since it divides the strip's width by the text's length.
  bannerLabel_ = AddOverlayText(*label, std::string(kHouseBannerText), 0.f, kInkColor);
  bannerStrip_ = &RectOf(*strip);
  LayOutHouseBanner(*bannerStrip_, *bannerLabel_, engine_.screen());
  bannerLaidOutFor_ = {engine_.screen().width, engine_.screen().height};
  banner_ = canvas;
  engine::LogInfo("Ads: banner " + unitId + " shown at the bottom");
}

void LocalAds::ShowInterstitial(const std::string& unitId, std::function<void()> onClosed) {
  // Kept in a member because the ad can be closed by the button or from OnStage, and both must
  // reach the same callback.
  onInterstitialClosed_ = std::move(onClosed);
  const HouseInterstitial shown = MakeHouseInterstitial(engine_, [this] { CloseInterstitial(); });
  interstitial_ = shown.canvas;
  closeControl_ = &shown.close->sceneObject();
  interstitialLaidOutFor_ = {engine_.screen().width, engine_.screen().height};
  engine::LogInfo("Ads: interstitial " + unitId + " shown");
}

void LocalAds::CloseInterstitial() {
  // Makes a repeated close harmless: once the ad is gone or due to be destroyed, the callback is
  // not run again.
  if (!interstitial_ || interstitial_->IsDestroyRequested()) return;
  engine::Destroy(interstitial_.Get());
  interstitial_.Reset();
  closeControl_.Reset();
  engine::LogInfo("Ads: interstitial closed");
  // Moved into a local and called last, after the references are cleared, so a handler that shows
  // another interstitial can store its own canvas and callback without this close wiping them.
  if (auto onClosed = std::move(onInterstitialClosed_)) onClosed();
}

void LocalAds::OnStage(engine::FrameStage stage) {
  AdsBackend::OnStage(stage);
  if (stage != engine::FrameStage::AfterInput) return;
  const engine::Screen& screen = engine_.screen();
  const glm::ivec2 size(screen.width, screen.height);
  if (interstitial_) {
    // The back key closes the ad like its close control, and goes no further.
    if (engine_.input().TakeKeyDown(engine::Key::Escape)) {
      CloseInterstitial();
    } else if (size != interstitialLaidOutFor_) {
      FitOverlayToReference(*interstitial_, screen, kHouseInterstitialReference);
      interstitialLaidOutFor_ = size;
    }
  }
  // Leaves the banner alone unless all three parts still exist and the size differs; a change in
  // width or height alone is enough.
  if (!banner_ || !bannerStrip_ || !bannerLabel_ || size == bannerLaidOutFor_) return;
  LayOutHouseBanner(*bannerStrip_, *bannerLabel_, screen);
  bannerLaidOutFor_ = size;
}

LocalAds& InstallLocalAds(engine::Engine& engine, LocalAdsSettings settings) {
  engine::AddUiSystem(engine);
  return engine.AddSystem(std::make_unique<LocalAds>(engine, settings),
                          engine::FrameStage::AfterInput);
}

}  // namespace sdk
