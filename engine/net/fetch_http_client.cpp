// The browser build's HttpClient: the same contract as the desktop's, through emscripten's
// fetch. TLS is the browser's own, verified as every page's is.
#include "engine/net/http_client.h"

#include <string_view>
#include <vector>

#include "engine/core/time.h"
#include "engine/net/fetch_transfer.h"

namespace engine {
namespace {

bool HasWebScheme(std::string_view url) {
  return url.starts_with("http://") || url.starts_with("https://");
}

}  // namespace

HttpClient::HttpClient(const Time& time) : time_(time), multi_(std::make_shared<HttpMulti>()) {}

HttpClient::~HttpClient() = default;

HttpRequest HttpClient::Send(HttpRequestOptions options) {
  auto transfer = std::make_unique<HttpTransfer>();
  if (!HasWebScheme(options.url)) {
    transfer->Finish(HttpOutcome::ConnectionError, "request not accepted");
    return HttpRequest(std::move(transfer));
  }
  if (options.timeoutSeconds > 0.0) {
    transfer->deadline = time_.realTimeSinceStart() + options.timeoutSeconds;
  }
  transfer->request = std::move(options);
  transfer->multi = multi_;
  multi_->inFlight.push_back(transfer.get());
  return HttpRequest(std::move(transfer));
}

void HttpClient::Poll() {
  if (multi_->inFlight.empty()) return;
  const double now = time_.realTimeSinceStart();
  // Finishing takes a transfer off the list, so this walks a copy.
  const std::vector<HttpTransfer*> transfers = multi_->inFlight;
  for (HttpTransfer* transfer : transfers) {
    if (!transfer->started && !transfer->Start()) {
      transfer->Finish(HttpOutcome::ConnectionError, "request not accepted");
    } else if (transfer->answer != HttpOutcome::InProgress) {
      transfer->Finish(transfer->answer, std::move(transfer->answerWhy));
    } else if (now >= transfer->deadline) {
      transfer->Finish(HttpOutcome::TimedOut, "timed out");
    }
  }
}

std::size_t HttpClient::inFlightCount() const {
  return multi_->inFlight.size();
}

// A page may not block: the browser delivers answers only between frames.
void HttpClient::WaitForActivity(double) {}

}  // namespace engine
