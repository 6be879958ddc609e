#pragma once

#include <optional>

#include "engine/core/object.h"
#include "framework/singleton/mono_singleton.h"
#include "sdk/reachability/reachability_verifier.h"

// Fronts the scene's reachability verifier: its current status, subscriptions to its status
// changes, and a log line for every change. `internetReachabilityVerifier` is scene data;
// while it is not set the status reads Offline, subscriptions are dropped and the first frame
// writes an error line.
class IRVManager : public MonoSingleton<IRVManager> {
  ENGINE_TYPE(IRVManager)

 public:
  using Status = sdk::ReachabilityVerifier::Status;
  using Listener = sdk::ReachabilityVerifier::Listener;

  engine::Ref<sdk::ReachabilityVerifier> internetReachabilityVerifier;

  // Read from the verifier on every call.
  Status CurrentNetStatus() const;
  // The verifier itself calls these listeners, in its own order; the manager relays nothing.
  void AddOnNetworkStateChangeFunction(const Listener& action);
  void RemoveOnNetworkStateChangeFunction(const Listener& action);
  void CheckCurrentNetStatus() {}

 protected:
  // Subscribes netStatusChanged to the verifier, and unsubscribes it when destroyed.
  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  // One line "<status type>  = <status>"; on Error a second one with the verifier's reason.
  void netStatusChanged(Status newStatus);

  std::optional<Listener> ownListener_;
};
