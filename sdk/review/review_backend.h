#pragma once

#include <vector>

#include "sdk/common/deferring_system.h"
#include "sdk/review/review_operation.h"

namespace sdk {

// What serves the in-app review client (ReviewClient): one per engine, added as a system at
// FrameStage::AfterInput. Every step finishes during a later frame, never inside the call; a
// backend does its deliveries through `deferred()`.
class ReviewBackend : public DeferringSystem {
 public:
  // Decides whether a rating sheet may be shown: finishes `operation` with a fresh ticket, or
  // with ErrorRequestingFlow.
  virtual void RequestFlow(ReviewOperation operation) = 0;
  // Shows the rating sheet for a granted ticket and finishes `operation` once the sheet is
  // gone, with NoError whatever the player chose; an unknown or spent ticket, or a sheet that
  // cannot be shown, finishes it with ErrorLaunchingFlow.
  virtual void LaunchFlow(const ReviewTicket& ticket, ReviewOperation operation) = 0;

 protected:
  // A new ticket for a granted request; SpendTicket answers whether `ticket` was granted and
  // not spent yet, and spends it.
  ReviewTicket GrantTicket();
  bool SpendTicket(const ReviewTicket& ticket);

 private:
  int lastSerial_ = 0;
  std::vector<int> unspent_;
};

// The running engine's review backend. With none installed it installs the local one, made
// from the application's settings (LocalReview); with no application either it answers none,
// with an error line each time.
ReviewBackend* CurrentReviewBackend();

}  // namespace sdk
