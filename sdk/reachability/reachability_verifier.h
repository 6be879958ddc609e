#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/data/enum_names.h"
#include "engine/net/http_request.h"

namespace sdk {

// Keeps testing whether the device really reaches the internet and tells each change of its
// status to its listeners, on the main thread, never holding up a frame.
//
// It first asks the system's interfaces whether any network connection exists (once a second
// of real time): none is Offline. With a connection it is PendingVerification until a check
// request answers: a GET of setting "reachability.checkUrl" through the engine's HTTP client,
// expecting status "reachability.expectedStatus" (default 204) with body
// "reachability.expectedBody" (default empty). The expected answer is NetVerified; any other
// answer is Mismatch (a captive portal's page or redirect); no answer within
// "reachability.timeoutSeconds" (default 10), or a failed connection, is Error with the client's
// reason as lastError(). It checks again every "reachability.reverifySeconds" (default 60) and
// as soon as a connection comes back. With no check address it checks interfaces only and never
// reaches NetVerified. Settings are read when it is created.
class ReachabilityVerifier : public engine::Behaviour {
  ENGINE_TYPE(ReachabilityVerifier)

 public:
  enum class Status {
    Offline = 0,
    PendingVerification = 1,
    Error = 2,
    Mismatch = 3,
    NetVerified = 4,
  };
  // How the status type names itself in log lines.
  static constexpr const char* kStatusTypeName = "sdk::ReachabilityVerifier::Status";
  static constexpr double kInterfaceCheckSeconds = 1.0;

  // A status listener. Copies are the same listener, so any copy removes it.
  class Listener {
   public:
    explicit Listener(std::function<void(Status)> call)
        : call_(std::make_shared<std::function<void(Status)>>(std::move(call))) {}
    void operator()(Status status) const {
      if (*call_) (*call_)(status);
    }
    bool operator==(const Listener& other) const { return call_ == other.call_; }

   private:
    std::shared_ptr<std::function<void(Status)>> call_;
  };

  Status status() const { return status_; }
  // Why the last check failed (Error) or what came instead (Mismatch); empty otherwise.
  const std::string& lastError() const { return lastError_; }

  // Listeners are called in the order they were added; one added twice is called twice.
  void AddStatusListener(const Listener& listener);
  // Removes one entry of `listener`; from then on it is not called, even in a notice going on.
  void RemoveStatusListener(const Listener& listener);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  struct Check {
    std::string url;
    long expectedStatus = 204;
    std::string expectedBody;
    double reverifySeconds = 60.0;
    double timeoutSeconds = 10.0;
  };

  void ConnectionChanged(double now);
  void Judge(const engine::HttpRequest& answer);
  void SetStatus(Status status);

  Check check_;
  Status status_ = Status::Offline;
  std::string lastError_;
  std::vector<Listener> listeners_;
  std::optional<engine::HttpRequest> request_;
  bool connected_ = false;
  double nextInterfaceCheck_ = 0.0;  // real time
  double nextVerify_ = 0.0;          // real time
};

}  // namespace sdk

ENGINE_ENUM_NAMES(sdk::ReachabilityVerifier::Status,
                  {sdk::ReachabilityVerifier::Status::Offline, "Offline"},
                  {sdk::ReachabilityVerifier::Status::PendingVerification, "PendingVerification"},
                  {sdk::ReachabilityVerifier::Status::Error, "Error"},
                  {sdk::ReachabilityVerifier::Status::Mismatch, "Mismatch"},
                  {sdk::ReachabilityVerifier::Status::NetVerified, "NetVerified"});
