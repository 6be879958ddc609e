#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/engine.h"
#include "engine/net/http_request.h"

namespace engine {

struct HttpMulti;
class Time;

// HTTP and HTTPS requests that never block a frame. Send hands a request to the transfer
// library; Poll, run by the engine once a frame at the AfterInput stage, moves every transfer
// on as far as it can without waiting. TLS certificates and host names are always verified
// against the system's trusted authorities. All calls belong to the main thread.
class HttpClient final : public EngineSystem {
 public:
  explicit HttpClient(const Time& time);
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The running engine's client, added to it (at AfterInput) on first use.
  static HttpClient& Get();
  static HttpClient& Install(Engine& engine);

  // Starts nothing yet: the transfer begins at the next Poll. A request that cannot be made
  // (a bad scheme, no handle) comes back already done with ConnectionError.
  HttpRequest Send(HttpRequestOptions options);

  // Advances the transfers without waiting, finishes those that ended or timed out.
  void Poll();
  std::size_t inFlightCount() const;

  // Blocks up to `maxSeconds` until some transfer's socket has something to do; answers at
  // once when nothing is in flight. For tests and command-line tools, never inside a frame.
  void WaitForActivity(double maxSeconds);

  void OnStage(FrameStage) override { Poll(); }

 private:
  const Time& time_;
  std::shared_ptr<HttpMulti> multi_;
};

}  // namespace engine
