#pragma once

#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "sdk/common/deferred_calls.h"

namespace sdk {

// What serves the social-network SDK: one per engine, a system at FrameStage::AfterInput. The
// game only initialises it, once at start-up. Answers arrive during a later frame, never inside
// the call.
class SocialNetworkBackend : public engine::EngineSystem {
 public:
  // Starts the SDK; `onInitComplete` (may be none) runs once it has started. A second call
  // while started answers again without starting anew.
  virtual void Initialize(std::function<void()> onInitComplete) = 0;
  bool initialized() const { return initialized_; }

  void OnStage(engine::FrameStage stage) override;

 protected:
  DeferredCalls& deferred() { return deferred_; }
  // Marks the SDK started and answers `onInitComplete`, after `frames` frames.
  void StartAfter(int frames, std::function<void()> onInitComplete);

 private:
  DeferredCalls deferred_;
  bool initialized_ = false;
};

// The desktop stand-in: starts on the next frame, with one line in the log, and does nothing
// else (no account, no network).
class LocalSocialNetwork : public SocialNetworkBackend {
 public:
  void Initialize(std::function<void()> onInitComplete) override;
};

// The backend of tests: starts after `latencyFrames` (at least 1), or never when `refuse`, and
// records the frame (Time::frameCount) of every request.
class ScriptedSocialNetwork : public SocialNetworkBackend {
 public:
  int latencyFrames = 1;
  bool refuse = false;
  std::vector<int> initializeFrames;

  void Initialize(std::function<void()> onInitComplete) override;
};

// The running engine's backend; installs the local one when there is none.
SocialNetworkBackend& CurrentSocialNetwork();
ScriptedSocialNetwork& InstallScriptedSocialNetwork(engine::Engine& engine);

namespace social_network {
// Initialises the social-network SDK (the game passes no callbacks).
void Init(std::function<void()> onInitComplete = nullptr);
bool IsInitialized();
}  // namespace social_network

}  // namespace sdk
