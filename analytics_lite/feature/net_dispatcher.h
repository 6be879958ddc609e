#pragma once

#include <string>

#include "engine/core/routine.h"

namespace Zendrik::AnalyticsLite::Data {
class ReqBase;
}

namespace Zendrik::AnalyticsLite::Feature {

// Posts records to the analytics server. Static operations only, no state. Internal to the
// package.
class NetDispatcher final {
 public:
  NetDispatcher() = delete;

  // Serialises the record at once (so it may go back to its pool when Post returns; an error
  // from serialising reaches the caller), then starts the posting routine on the host. Returns
  // before anything is sent and never reports the outcome.
  static void Post(const Data::ReqBase& paramsJson, const std::string& url);

 private:
  // Without any network connection it ends at once. Otherwise it POSTs the raw UTF-8 body
  // with the one header "Content-Type: application/json" and no time limit, waits frame by
  // frame for the end, ignores the result and releases the request (also when ended early).
  static engine::Routine RequestPost(std::string url, std::string paramsJson);
};

}  // namespace Zendrik::AnalyticsLite::Feature
