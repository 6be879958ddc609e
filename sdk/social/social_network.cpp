/*
 * Starts the social network through whichever backend the engine holds, and creates the local one
 * when Init finds none. Initialize queues its answer in deferred_, which OnStage runs once the
 * frame's input is done; only then does the backend count as initialized.
 */
#include "sdk/social/social_network.h"

#include <memory>
#include <utility>

#include "engine/core/log.h"

namespace sdk {

void SocialNetworkBackend::OnStage(engine::FrameStage stage) {
  if (stage == engine::FrameStage::AfterInput) {
    deferred_.Run(engine::Engine::Get().time().realTimeSinceStart());
  }
}

void SocialNetworkBackend::StartAfter(int frames, std::function<void()> onInitComplete) {
  deferred_.AfterFrames(frames, [this, onInitComplete = std::move(onInitComplete)] {
    // Set before the callback, which therefore already sees IsInitialized() answer true.
    initialized_ = true;
    if (onInitComplete) onInitComplete();
  });
}

void LocalSocialNetwork::Initialize(std::function<void()> onInitComplete) {
  if (!initialized()) engine::LogInfo("Social network: started (local stand-in, no account)");
  StartAfter(1, std::move(onInitComplete));
}

void ScriptedSocialNetwork::Initialize(std::function<void()> onInitComplete) {
  initializeFrames.push_back(engine::Engine::Get().time().frameCount());
  // The request is recorded either way. A refused one drops its callback, and initialized() is
  // left as it was.
  if (!refuse) StartAfter(latencyFrames, std::move(onInitComplete));
}

SocialNetworkBackend& CurrentSocialNetwork() {
  engine::Engine& engine = engine::Engine::Get();
  if (auto* backend = engine.GetSystem<SocialNetworkBackend>()) return *backend;
  return engine.AddSystem(std::make_unique<LocalSocialNetwork>(), engine::FrameStage::AfterInput);
}

ScriptedSocialNetwork& InstallScriptedSocialNetwork(engine::Engine& engine) {
  return engine.AddSystem(std::make_unique<ScriptedSocialNetwork>(),
                          engine::FrameStage::AfterInput);
}

namespace social_network {

void Init(std::function<void()> onInitComplete) {
  CurrentSocialNetwork().Initialize(std::move(onInitComplete));
}

bool IsInitialized() {
  // Looks the backend up without installing one, so asking before Init has no side effect and
  // answers false.
  if (auto* backend = engine::Engine::Get().GetSystem<SocialNetworkBackend>()) {
    return backend->initialized();
  }
  return false;
}

}  // namespace social_network

}  // namespace sdk
