/*
 * Forwards each request to the current review object. The pointer is tested at every call because
 * it is public and can be replaced or cleared while the program runs.
 */
#include "services/review/app_review_manager.h"

#include <utility>

#include "services/review/store_page.h"

void AppReviewManager::GoToReview_API(std::function<void()> callback) {
  if (review) {
    review->GoToReview_API(std::move(callback));
  } else {
    GoToTempReview(std::move(callback));
  }
}

void AppReviewManager::GoToReview_URL(std::function<void()> callback) {
  if (review) {
    review->GoToReview_URL(std::move(callback));
  } else {
    GoToTempReview(std::move(callback));
  }
}

void AppReviewManager::GoToTempReview(std::function<void()> callback) {
  OpenStorePageThen(Store::GooglePlay, callback);
}
