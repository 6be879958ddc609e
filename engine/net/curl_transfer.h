#pragma once

// Internal to engine/net: the desktop's transfers, through libcurl.

#include <curl/curl.h>

#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/http_request.h"

namespace engine {

struct HttpTransfer;

// The transfer library's multi handle and the transfers attached to it. Client and requests
// share it, so either may be destroyed first.
struct HttpMulti {
  HttpMulti();
  ~HttpMulti();
  HttpMulti(const HttpMulti&) = delete;
  HttpMulti& operator=(const HttpMulti&) = delete;

  CURLM* handle = nullptr;
  std::vector<HttpTransfer*> inFlight;
};

struct HttpTransfer {
  HttpTransfer() = default;
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  // Records the outcome and gives every library resource back at once.
  void Finish(HttpOutcome result, std::string why);
  void FinishWithCode(CURLcode code);

  std::shared_ptr<HttpMulti> multi;  // none once finished
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  std::string response;
  std::size_t maxResponseBytes = 0;  // 0: no limit
  std::string error;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  HttpOutcome outcome = HttpOutcome::InProgress;
  long status = 0;
  double deadline = std::numeric_limits<double>::infinity();  // engine real time
};

}  // namespace engine
