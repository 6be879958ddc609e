#pragma once

// Internal to engine/net: the browser's transfers, through emscripten's fetch.

#include <emscripten/fetch.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/http_request.h"

namespace engine {

struct HttpTransfer;

// The transfers that have not finished yet. Client and requests share it, so either may be
// destroyed first.
struct HttpMulti {
  std::vector<HttpTransfer*> inFlight;
};

// The browser answers between frames, through callbacks; the answer waits in `answer` until the
// client's next Poll finishes the transfer, so a request ends inside a frame as on the desktop.
struct HttpTransfer {
  HttpTransfer() = default;
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  // Hands the request to the browser; false when it was refused.
  bool Start();
  // Records the outcome. A fetch still running is let go: the browser cannot be told to stop
  // it, so it closes itself when it ends.
  void Finish(HttpOutcome result, std::string why);

  std::shared_ptr<HttpMulti> multi;  // none once finished
  HttpRequestOptions request;        // until it starts
  bool started = false;
  emscripten_fetch_t* fetch = nullptr;  // while the browser has it
  HttpOutcome answer = HttpOutcome::InProgress;
  std::string answerWhy;
  std::string response;
  std::string error;
  HttpOutcome outcome = HttpOutcome::InProgress;
  long status = 0;
  double deadline = std::numeric_limits<double>::infinity();  // engine real time
};

}  // namespace engine
