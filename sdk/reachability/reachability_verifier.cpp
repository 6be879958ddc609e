/*
 * Drives the connectivity status from OnFrame, by polling. One timer paces the interface test and
 * another the check request, of which at most one is held in `request_`. A changed connection goes
 * through ConnectionChanged and a finished request through Judge; both end in SetStatus, which
 * calls the listeners. During a repeat check the last verdict stands, so a verified status does
 * not fall back to pending every time.
 */
#include "sdk/reachability/reachability_verifier.h"

#include <algorithm>
#include <utility>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/data/field_table.h"
#include "engine/net/http_client.h"
#include "engine/net/network_reachability.h"

namespace sdk {

ENGINE_DEFINE_TYPE(ReachabilityVerifier, Behaviour) {}

void ReachabilityVerifier::AddStatusListener(const Listener& listener) {
  listeners_.push_back(listener);
}

void ReachabilityVerifier::RemoveStatusListener(const Listener& listener) {
  const auto found = std::find(listeners_.begin(), listeners_.end(), listener);
  if (found != listeners_.end()) listeners_.erase(found);
}

void ReachabilityVerifier::OnCreate() {
  const auto* application = engine::Engine::Get().GetSystem<engine::Application>();
  // Without an Application the defaults stay, and the empty address limits the work to interface
  // tests.
  if (!application) return;
  const engine::Settings& settings = application->settings();
  check_.url = settings.GetString("reachability.checkUrl");
  check_.expectedStatus =
      settings.GetInt("reachability.expectedStatus", static_cast<int>(check_.expectedStatus));
  check_.expectedBody = settings.GetString("reachability.expectedBody");
  check_.reverifySeconds =
      settings.GetDouble("reachability.reverifySeconds", check_.reverifySeconds);
  check_.timeoutSeconds = settings.GetDouble("reachability.timeoutSeconds", check_.timeoutSeconds);
}

void ReachabilityVerifier::OnEnable() {
  // The first frame looks at the interfaces and, with a connection, checks at once.
  nextInterfaceCheck_ = 0.0;
  nextVerify_ = 0.0;
}

void ReachabilityVerifier::OnDisable() {
  // Drops a request under way, so no late answer is judged; OnEnable makes the next check due at
  // once.
  request_.reset();
}

void ReachabilityVerifier::OnFrame() {
  const double now = engine::Engine::Get().time().realTimeSinceStart();
  if (now >= nextInterfaceCheck_) {
    nextInterfaceCheck_ = now + kInterfaceCheckSeconds;
    const bool connected = engine::NetworkReachability::IsAnyNetworkConnected();
    if (connected != connected_) {
      connected_ = connected;
      ConnectionChanged(now);
    }
  }
  if (!connected_ || check_.url.empty()) return;

  if (request_ && request_->isDone()) {
    // The answer is moved out and `request_` emptied before Judge, because a listener called from
    // there may disable this object, which resets `request_`.
    const engine::HttpRequest answer = std::move(*request_);
    request_.reset();
    // The wait runs from the answer, not the send: with 60 seconds, an answer seen at 100 makes
    // the next check due at 160.
    nextVerify_ = now + check_.reverifySeconds;
    Judge(answer);
  }
  if (!request_ && now >= nextVerify_) {
    engine::HttpRequestOptions options;
    options.method = "GET";
    options.url = check_.url;
    options.timeoutSeconds = check_.timeoutSeconds;
    request_ = engine::HttpClient::Get().Send(std::move(options));
  }
}

void ReachabilityVerifier::ConnectionChanged(double now) {
  if (!connected_) {
    request_.reset();
    SetStatus(Status::Offline);
    return;
  }
  // OnFrame goes on after this call, so the check is sent in the same frame if an address is set.
  nextVerify_ = now;
  SetStatus(Status::PendingVerification);
}

void ReachabilityVerifier::Judge(const engine::HttpRequest& answer) {
  const engine::HttpOutcome outcome = answer.outcome();
  // A ProtocolError with a status is still an answer: 500 where 204 is expected ends as Mismatch,
  // not Error.
  const bool answered = answer.status() != 0 && (outcome == engine::HttpOutcome::Success ||
                                                 outcome == engine::HttpOutcome::ProtocolError);
  if (!answered) {
    // The reason is stored before SetStatus so that listeners can already read it.
    lastError_ = answer.error().empty() ? "no answer" : answer.error();
    SetStatus(Status::Error);
    return;
  }
  if (answer.status() != check_.expectedStatus) {
    lastError_ = "status " + std::to_string(answer.status()) + " where " +
                 std::to_string(check_.expectedStatus) + " was expected";
    SetStatus(Status::Mismatch);
    return;
  }
  if (answer.responseBody() != check_.expectedBody) {
    lastError_ = "a body other than the expected one";
    SetStatus(Status::Mismatch);
    return;
  }
  lastError_.clear();
  SetStatus(Status::NetVerified);
}

void ReachabilityVerifier::SetStatus(Status status) {
  if (status == status_) return;
  status_ = status;
  // Listeners may add or remove entries while being called, so the loop walks a copy and looks
  // each one up in the live list. One removed meanwhile is skipped; one added meanwhile waits for
  // the next change.
  const std::vector<Listener> calling = listeners_;
  for (const Listener& listener : calling) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) {
      listener(status);
    }
  }
}

}  // namespace sdk
