#include "engine/net/curl_transfer.h"

#include <algorithm>

#include "engine/net/curl_library.h"

namespace engine {

HttpMulti::HttpMulti() {
  // The library opens with the first client; without it every request fails as it is sent.
  if (const CurlLibrary* curl = Curl()) handle = curl->multi_init();
}

HttpMulti::~HttpMulti() {
  // Requests that outlive the client hold this too, so nothing is attached any more here.
  if (handle) Curl()->multi_cleanup(handle);
}

HttpTransfer::~HttpTransfer() {
  if (outcome == HttpOutcome::InProgress) Finish(HttpOutcome::ConnectionError, "released");
}

void HttpTransfer::Finish(HttpOutcome result, std::string why) {
  // A handle or a header list means the library is open.
  if (easy) {
    const CurlLibrary& curl = *Curl();
    curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (multi) {
      curl.multi_remove_handle(multi->handle, easy);
      std::erase(multi->inFlight, this);
    }
    curl.easy_cleanup(easy);
    easy = nullptr;
  }
  if (headers) Curl()->slist_free_all(headers);
  headers = nullptr;
  multi.reset();
  body = std::string();
  outcome = result;
  error = result == HttpOutcome::Success ? std::string() : std::move(why);
}

void HttpTransfer::FinishWithCode(CURLcode code) {
  const CurlLibrary& curl = *Curl();
  std::string why = errorBuffer[0] ? errorBuffer : curl.easy_strerror(code);
  switch (code) {
    case CURLE_OK: {
      long answered = 0;
      curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &answered);
      const bool success = answered >= 200 && answered < 300;
      Finish(success ? HttpOutcome::Success : HttpOutcome::ProtocolError,
             "HTTP status " + std::to_string(answered));
      return;
    }
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_BAD_CONTENT_ENCODING:
      Finish(HttpOutcome::ProtocolError, std::move(why));
      return;
    case CURLE_OPERATION_TIMEDOUT:
      Finish(HttpOutcome::TimedOut, std::move(why));
      return;
    default:
      Finish(HttpOutcome::ConnectionError, std::move(why));
      return;
  }
}

}  // namespace engine
