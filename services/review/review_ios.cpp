/*
 * Treats both requests alike: the App Store page is asked for and the callback runs before the
 * call returns.
 */
#include "services/review/review_ios.h"

#include <utility>

#include "services/review/store_page.h"

void Review_IOS::GoToReview_API(std::function<void()> callback) {
  GoToReview_URL(std::move(callback));
}

void Review_IOS::GoToReview_URL(std::function<void()> callback) {
  OpenStorePageThen(Store::AppStore, callback);
}
