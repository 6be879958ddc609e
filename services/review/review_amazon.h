#pragma once

#include <functional>

#include "services/review/i_review.h"

// Store review on the Amazon app store, which has no in-app flow: both ways open the store page.
class Review_Amazon : public IReview {
 public:
  // Same as GoToReview_URL.
  void GoToReview_API(std::function<void()> callback) override;
  // Opens the application's Amazon page, then `callback`.
  void GoToReview_URL(std::function<void()> callback) override;
};
