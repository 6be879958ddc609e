/*
 * Carries HTTP requests over libcurl's multi interface without blocking a frame. Send builds a
 * heap-allocated transfer, configures its easy handle and attaches it to the multi handle that
 * client and requests share. Poll then moves the attached transfers on, finishes those libcurl
 * reports as ended, and last those past their deadline. A request that fails during setup is
 * returned already finished, so callers handle errors in one place.
 */
#include "engine/net/http_client.h"

#include <algorithm>
#include <vector>

#include "engine/core/time.h"
#include "engine/net/curl_library.h"
#include "engine/net/http_transfer.h"

namespace engine {
namespace {

// Keeps the body up to the transfer's limit and drops the rest, answering that all of it was
// taken so that the transfer goes on to its normal end.
std::size_t KeepResponse(char* data, std::size_t size, std::size_t count, void* opaque) {
  auto* transfer = static_cast<HttpTransfer*>(opaque);
  const std::size_t bytes = size * count;
  std::size_t kept = bytes;
  if (transfer->maxResponseBytes > 0) {
    // Cannot wrap below zero, because no append goes past the limit. With a limit of 10, 8 bytes
    // held and 5 arriving, room is 2: two bytes are kept and 5 is returned. Returning 2 would make
    // libcurl abort the transfer with a write error.
    const std::size_t room = transfer->maxResponseBytes - transfer->response.size();
    kept = std::min(bytes, room);
  }
  transfer->response.append(data, kept);
  return bytes;
}

// Once an option is refused, ok stays false and the later ones are skipped. libcurl stores the raw
// pointers to the transfer and its error buffer, so the transfer must keep its address while the
// handle lives.
bool Configure(const CurlLibrary& curl, HttpTransfer& transfer, const HttpRequestOptions& options) {
  CURL* easy = transfer.easy;
  bool ok = curl.easy_setopt(easy, CURLOPT_URL, options.url.c_str()) == CURLE_OK;
  ok = ok && curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
  // Verification is the transfer library's default; stated here so that it cannot drift.
  ok = ok && curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
  ok = ok && curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
  // Keeps libcurl from using signals, which would act on the whole process.
  ok = ok && curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
  ok = ok && curl.easy_setopt(easy, CURLOPT_PRIVATE, &transfer) == CURLE_OK;
  ok = ok && curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer) == CURLE_OK;
  ok = ok && curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &KeepResponse) == CURLE_OK;
  ok = ok && curl.easy_setopt(easy, CURLOPT_WRITEDATA, &transfer) == CURLE_OK;

  if (options.method == "GET") {
    ok = ok && curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L) == CURLE_OK;
  } else {
    // libcurl does not copy POSTFIELDS, so the body has to live in the transfer and stay unchanged
    // until it finishes. The explicit size lets it contain zero bytes.
    transfer.body = options.body;
    ok = ok && curl.easy_setopt(easy, CURLOPT_POST, 1L) == CURLE_OK;
    ok = ok && curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                                static_cast<curl_off_t>(transfer.body.size())) == CURLE_OK;
    ok = ok && curl.easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.body.data()) == CURLE_OK;
    // Replaces only the method word: a PUT is set up as a POST with its body, then sent under the
    // name PUT.
    if (options.method != "POST") {
      ok = ok && curl.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, options.method.c_str()) == CURLE_OK;
    }
  }

  for (const HttpHeader& header : options.headers) {
    const std::string line = header.name + ": " + header.value;
    // The list is not copied either; the transfer owns it until Finish frees it.
    transfer.headers = curl.slist_append(transfer.headers, line.c_str());
  }
  // Without this the library asks larger bodies to wait for "100 Continue", which a server
  // may never send; the body then goes out only after a second's stall.
  transfer.headers = curl.slist_append(transfer.headers, "Expect:");
  ok = ok && transfer.headers &&
       curl.easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers) == CURLE_OK;
  return ok;
}

}  // namespace

// Creating the HttpMulti is what first opens libcurl.
HttpClient::HttpClient(const Time& time) : time_(time), multi_(std::make_shared<HttpMulti>()) {}

// Gives up only the client's share of multi_. Requests still in flight stay valid, but nothing
// advances them any more.
HttpClient::~HttpClient() = default;

HttpRequest HttpClient::Send(HttpRequestOptions options) {
  auto transfer = std::make_unique<HttpTransfer>();
  const CurlLibrary* curl = Curl();
  if (!curl) {
    transfer->Finish(HttpOutcome::ConnectionError, CurlLibraryError());
    return HttpRequest(std::move(transfer));
  }
  transfer->easy = curl->easy_init();
  if (!transfer->easy || !multi_->handle) {
    transfer->Finish(HttpOutcome::ConnectionError, "no transfer handle");
    return HttpRequest(std::move(transfer));
  }
  if (!Configure(*curl, *transfer, options)) {
    transfer->Finish(HttpOutcome::ConnectionError,
                     transfer->errorBuffer[0] ? transfer->errorBuffer : "request not accepted");
    return HttpRequest(std::move(transfer));
  }
  transfer->maxResponseBytes = options.maxResponseBytes;
  // Counted from Send, not from the first Poll: sent at 12.5 with a timeout of 5, the deadline is
  // 17.5. Without a timeout it stays infinite.
  if (options.timeoutSeconds > 0.0) {
    transfer->deadline = time_.realTimeSinceStart() + options.timeoutSeconds;
  }
  if (curl->multi_add_handle(multi_->handle, transfer->easy) != CURLM_OK) {
    transfer->Finish(HttpOutcome::ConnectionError, "request not accepted");
    return HttpRequest(std::move(transfer));
  }
  // Set only once attached, since Finish takes a non-null multi to mean that the handle must be
  // detached. The list holds a plain pointer, which Finish, also run by the transfer's destructor,
  // removes.
  transfer->multi = multi_;
  multi_->inFlight.push_back(transfer.get());
  return HttpRequest(std::move(transfer));
}

void HttpClient::Poll() {
  if (multi_->inFlight.empty()) return;
  // Something in flight means the library is open.
  const CurlLibrary& curl = *Curl();
  int running = 0;
  curl.multi_perform(multi_->handle, &running);

  int left = 0;
  // Ended transfers are handled before deadlines, so one that completes in this Poll keeps its
  // real result even if its time has also run out.
  while (CURLMsg* message = curl.multi_info_read(multi_->handle, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    HttpTransfer* transfer = nullptr;
    curl.easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    // The result is passed by value because finishing removes the easy handle, after which the
    // message is no longer valid.
    if (transfer) transfer->FinishWithCode(message->data.result);
  }

  const double now = time_.realTimeSinceStart();
  // Collected first because Finish erases from inFlight, which would break the loop over it.
  std::vector<HttpTransfer*> expired;
  for (HttpTransfer* transfer : multi_->inFlight) {
    if (now >= transfer->deadline) expired.push_back(transfer);
  }
  for (HttpTransfer* transfer : expired)
    transfer->Finish(HttpOutcome::TimedOut, "timed out");
}

std::size_t HttpClient::inFlightCount() const {
  return multi_->inFlight.size();
}

void HttpClient::WaitForActivity(double maxSeconds) {
  if (multi_->inFlight.empty()) return;
  // Waits only and finishes nothing, so a Poll must follow. Fractions of a millisecond are cut
  // off: 0.25 waits up to 250 ms, 0.0005 does not wait.
  Curl()->multi_wait(multi_->handle, nullptr, 0, static_cast<int>(maxSeconds * 1000.0), nullptr);
}

}  // namespace engine
