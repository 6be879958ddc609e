/*
 * Sends both requests down one path that opens the Amazon page, so the callback has already run
 * when either call returns.
 */
#include "services/review/review_amazon.h"

#include <utility>

#include "services/review/store_page.h"

void Review_Amazon::GoToReview_API(std::function<void()> callback) {
  GoToReview_URL(std::move(callback));
}

void Review_Amazon::GoToReview_URL(std::function<void()> callback) {
  OpenStorePageThen(Store::Amazon, callback);
}
