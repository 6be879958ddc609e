/*
 * Holds the state that the copies of one operation share, and lets it be finished once.
 */
#include "sdk/review/review_operation.h"

namespace sdk {

ReviewOperation::ReviewOperation() : state_(std::make_shared<State>()) {}

bool ReviewOperation::isDone() const {
  return state_->done;
}

ReviewErrorCode ReviewOperation::error() const {
  return state_->error;
}

const ReviewTicket& ReviewOperation::ticket() const {
  return state_->ticket;
}

void ReviewOperation::Finish(ReviewErrorCode error, ReviewTicket ticket) {
  if (state_->done) return;
  state_->done = true;
  state_->error = error;
  // A ticket passed along with an error is dropped, so a failed request cannot lead to a launch.
  state_->ticket = error == ReviewErrorCode::NoError ? ticket : ReviewTicket{};
}

}  // namespace sdk
