#pragma once

#include "sdk/review/review_operation.h"

namespace sdk {

// The game's handle on the store's in-app review: request a flow, then launch it with the
// ticket the request granted. Each call answers at once with an operation that the running
// engine's backend (CurrentReviewBackend) finishes in a later frame; with no backend it comes
// back already done with the step's error code.
class ReviewClient {
 public:
  ReviewOperation RequestFlow();
  ReviewOperation LaunchFlow(const ReviewTicket& ticket);
};

}  // namespace sdk
