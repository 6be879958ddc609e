#pragma once

#include <functional>
#include <memory>

#include "services/review/i_review.h"
#include "services/review/review_android.h"

// The game's one way to ask for a store review. It delegates to `review`, a Review_Android
// made when the class is first used; should `review` be none, both operations open the
// application's Google Play page and then call back.
class AppReviewManager {
 public:
  static inline std::unique_ptr<IReview> review = std::make_unique<Review_Android>();

  static void GoToReview_API(std::function<void()> callback);
  static void GoToReview_URL(std::function<void()> callback);

 private:
  static void GoToTempReview(std::function<void()> callback);
};
