#pragma once

#include <cstddef>
#include <string>

#include "engine/core/routine.h"
#include "engine/net/http_request.h"

namespace Zendrik::AnalyticsLite::Data {
class ReqBase;
}

namespace Zendrik::AnalyticsLite::Feature {

// Posts records to the analytics server. Static operations only, no state. Internal to the
// package.
class NetDispatcher final {
 public:
  NetDispatcher() = delete;

  // Defaults of the settings "analytics.postTimeoutSeconds" and "analytics.maxResponseBytes".
  static constexpr double kPostTimeoutSeconds = 30.0;
  static constexpr std::size_t kMaxResponseBytes = 64 * 1024;

  // Serialises the record at once (so it may go back to its pool when Post returns; an error
  // from serialising reaches the caller), then starts the posting routine on the host. Returns
  // before anything is sent and never reports the outcome.
  static void Post(const Data::ReqBase& paramsJson, const std::string& url);

  // The request one post sends: POST of the raw UTF-8 body with the one header
  // "Content-Type: application/json", abandoned after the settings' post time-out (seconds of
  // real time) and keeping at most the settings' response bytes. A setting that is missing or
  // not a positive number answers its default.
  static engine::HttpRequestOptions PostRequest(std::string url, std::string paramsJson);

 private:
  // Without any network connection it ends at once. Otherwise it sends PostRequest, waits frame
  // by frame for the end, ignores the result and releases the request (also when ended early).
  static engine::Routine RequestPost(std::string url, std::string paramsJson);
};

}  // namespace Zendrik::AnalyticsLite::Feature
