/*
 * An ads backend whose answers are set by its fields: it records the calls it gets, and replies
 * after a set number of frames with the chosen fill. An interstitial counts as shown until
 * CloseInterstitial is called, as nothing here closes it otherwise.
 */
#include "sdk/ads/scripted_ads.h"

#include <memory>
#include <utility>

namespace sdk {

namespace {

int FrameNow() {
  return engine::Engine::Get().time().frameCount();
}

}  // namespace

void ScriptedAds::CloseInterstitial() {
  std::function<void()> onClosed = std::move(onClosed_);
  // A moved-from std::function has an unspecified value, so it is cleared explicitly; a second
  // close then finds nothing to run.
  onClosed_ = nullptr;
  if (onClosed) deferred().AfterFrames(1, std::move(onClosed));
}

void ScriptedAds::Initialize(std::function<void()> onComplete) {
  initializeFrames.push_back(FrameNow());
  deferred().AfterFrames(initializeLatencyFrames, [this, onComplete = std::move(onComplete)] {
    ++initializeCompletions;
    if (onComplete) onComplete();
  });
}

void ScriptedAds::Load(AdFormat format, const std::string& unitId,
                       std::function<void(bool, const std::string&)> onAnswer) {
  loads.push_back({format, unitId, FrameNow()});
  // The fill is copied when the load starts, so changing it later affects only later loads.
  deferred().AfterFrames(loadLatencyFrames, [filled = fill, onAnswer = std::move(onAnswer)] {
    onAnswer(filled, filled ? "" : "scripted no fill");
  });
}

void ScriptedAds::ShowBanner(const std::string& unitId, AdSize, AdPosition) {
  bannersShown.push_back(unitId);
}

void ScriptedAds::ShowInterstitial(const std::string&, std::function<void()> onClosed) {
  ++interstitialsShown;
  onClosed_ = std::move(onClosed);
}

ScriptedAds& InstallScriptedAds(engine::Engine& engine) {
  return engine.AddSystem(std::make_unique<ScriptedAds>(), engine::FrameStage::AfterInput);
}

}  // namespace sdk
