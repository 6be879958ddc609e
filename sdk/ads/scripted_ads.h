#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sdk/ads/ads_backend.h"

namespace sdk {

// The ads backend of tests: answers as scripted, after a number of frames, and records every
// request with the frame (Time::frameCount) it came in. Nothing is drawn; a shown interstitial
// stays up until the test closes it.
class ScriptedAds : public AdsBackend {
 public:
  // Whether loads fill, and how many frames later each answer comes (at least 1).
  bool fill = true;
  int loadLatencyFrames = 1;
  int initializeLatencyFrames = 1;

  struct LoadRequest {
    AdFormat format;
    std::string unitId;
    int frame;
  };
  std::vector<LoadRequest> loads;
  std::vector<int> initializeFrames;
  int initializeCompletions = 0;
  std::vector<std::string> bannersShown;  // unit ids, in order
  int interstitialsShown = 0;

  bool interstitialShowing() const { return static_cast<bool>(onClosed_); }
  // The player closes the interstitial on screen: the closed event comes in the next frame.
  void CloseInterstitial();

  void Initialize(std::function<void()> onComplete) override;
  void Load(AdFormat format, const std::string& unitId,
            std::function<void(bool filled, const std::string& message)> onAnswer) override;
  void ShowBanner(const std::string& unitId, AdSize size, AdPosition position) override;
  void ShowInterstitial(const std::string& unitId, std::function<void()> onClosed) override;

 private:
  std::function<void()> onClosed_;
};

ScriptedAds& InstallScriptedAds(engine::Engine& engine);

}  // namespace sdk
