/*
 * Hands each step to the current backend together with a copy of a new operation, and returns the
 * original; both share one state, so the caller sees the backend's answer.
 */
#include "sdk/review/review_client.h"

#include "sdk/review/review_backend.h"

namespace sdk {

ReviewOperation ReviewClient::RequestFlow() {
  ReviewOperation operation;
  if (ReviewBackend* backend = CurrentReviewBackend()) {
    backend->RequestFlow(operation);
  } else {
    // Finished here, since no backend will.
    operation.Finish(ReviewErrorCode::ErrorRequestingFlow);
  }
  return operation;
}

ReviewOperation ReviewClient::LaunchFlow(const ReviewTicket& ticket) {
  ReviewOperation operation;
  if (ReviewBackend* backend = CurrentReviewBackend()) {
    backend->LaunchFlow(ticket, operation);
  } else {
    operation.Finish(ReviewErrorCode::ErrorLaunchingFlow);
  }
  return operation;
}

}  // namespace sdk
