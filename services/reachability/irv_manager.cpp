/*
 * Passes status queries and subscriptions straight to the verifier, checking at each call that one
 * is set. The manager's own listener is made on the first frame, kept in ownListener_ and logs the
 * changes until OnDestroy takes it off again.
 */
#include "services/reachability/irv_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/data/field_table.h"

ENGINE_DEFINE_TYPE(IRVManager, MonoSingleton<IRVManager>) {
  fields.Field("internetReachabilityVerifier", &IRVManager::internetReachabilityVerifier);
}

IRVManager::Status IRVManager::CurrentNetStatus() const {
  return internetReachabilityVerifier ? internetReachabilityVerifier->status() : Status::Offline;
}

void IRVManager::AddOnNetworkStateChangeFunction(const Listener& action) {
  if (internetReachabilityVerifier) internetReachabilityVerifier->AddStatusListener(action);
}

void IRVManager::RemoveOnNetworkStateChangeFunction(const Listener& action) {
  if (internetReachabilityVerifier) internetReachabilityVerifier->RemoveStatusListener(action);
}

void IRVManager::OnFirstFrame() {
  if (!internetReachabilityVerifier) {
    engine::LogError("IRVManager: no internetReachabilityVerifier set; no status is logged");
    return;
  }
  // The listener tests this reference before it uses the manager, instead of relying on a captured
  // bare this.
  const engine::Ref<IRVManager> self(this);
  ownListener_.emplace([self](Status newStatus) {
    if (self) self->netStatusChanged(newStatus);
  });
  // The stored listener is the one passed on, so that OnDestroy can name the same one for removal.
  internetReachabilityVerifier->AddStatusListener(*ownListener_);
}

void IRVManager::OnDestroy() {
  // ownListener_ is empty when the first frame never came or found no verifier; there is then
  // nothing to remove.
  if (internetReachabilityVerifier && ownListener_) {
    internetReachabilityVerifier->RemoveStatusListener(*ownListener_);
  }
  MonoSingleton<IRVManager>::OnDestroy();
}

void IRVManager::netStatusChanged(Status newStatus) {
  engine::LogInfo(std::string(sdk::ReachabilityVerifier::kStatusTypeName) + "  = " +
                  engine::EnumName(newStatus));
  if (newStatus == Status::Error) {
    engine::LogInfo("netStatusChanged() / error  = " + internetReachabilityVerifier->lastError());
  }
}
