#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

struct HttpHeader {
  std::string name;
  std::string value;
};

// What one request sends.
struct HttpRequestOptions {
  std::string method = "POST";  // "GET" sends no body; every other method sends `body`
  std::string url;              // http:// and https:// only; anything else fails at once
  std::string body;             // sent raw, byte for byte, with its length
  // Sent as "name: value" in this order; one named like a default header replaces it.
  std::vector<HttpHeader> headers;
  // Seconds of the engine's real time (Time::realTimeSinceStart) after which the request is
  // abandoned as TimedOut; 0 sets no limit.
  double timeoutSeconds = 0.0;
  // Bytes of the response body kept in memory; the rest of a longer body is read and dropped,
  // and the request ends as it would have. 0 keeps the whole body.
  std::size_t maxResponseBytes = 0;
};

// How a request ended. Redirects are not followed: a 3xx answer is a ProtocolError.
enum class HttpOutcome {
  InProgress,       // not finished yet
  Success,          // a complete response with a 2xx status
  ProtocolError,    // a response with any other status, or one that broke the protocol
  ConnectionError,  // no response: refused, closed, unknown host, TLS failure, bad scheme
  TimedOut,         // its timeoutSeconds passed first
};

struct HttpTransfer;

// One request, from HttpClient::Send until it is released. Move-only. Destroying it (or
// Release) abandons a transfer still in flight and frees all it holds, so a routine that is
// ended while it waits leaves nothing behind. A request that was never sent (default-made or
// moved from) answers done with ConnectionError.
class HttpRequest {
 public:
  HttpRequest();
  explicit HttpRequest(std::unique_ptr<HttpTransfer> transfer);
  ~HttpRequest();
  HttpRequest(HttpRequest&& other) noexcept;
  HttpRequest& operator=(HttpRequest&& other) noexcept;

  bool isDone() const;
  HttpOutcome outcome() const;
  long status() const;  // the response's status; 0 while none arrived
  // Buffered in memory, up to the request's maxResponseBytes; complete once done.
  const std::string& responseBody() const;
  const std::string& error() const;  // why it failed; empty on Success and in flight
  void Release();

  // `co_await request;` in a routine resumes it in the frame the transfer finishes (the client
  // advances at the AfterInput stage, the routine resumes with that frame's routines), or goes
  // straight on when it already has. The request must outlive the wait: keep it in the routine.
  struct Completion {
    const HttpTransfer* transfer;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
  };
  Completion operator co_await() const { return {transfer_.get()}; }

 private:
  std::unique_ptr<HttpTransfer> transfer_;
};

}  // namespace engine
