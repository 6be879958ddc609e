/*
 * Runs the in-app review as a routine that waits for two operations in turn, the request and then
 * the launch. An error in either leads to the store page, and each way out runs the callback.
 */
#include "services/review/review_android.h"

#include <utility>

#include "engine/core/engine.h"
#include "services/review/store_page.h"

void Review_Android::GoToReview_API(std::function<void()> callback) {
  // Ended flows leave expired weak pointers behind; clearing them before each start keeps the list
  // from growing with every request.
  std::erase_if(flows_, [](const auto& flow) { return flow.expired(); });
  engine::Engine::Get().routines().Start(ReviewFlow(std::move(callback)), flows_);
}

void Review_Android::GoToReview_URL(std::function<void()> callback) {
  OpenStorePageThen(Store::GooglePlay, callback);
}

// The callback is taken by value so that it lives in the coroutine's own frame across the waits; a
// reference could dangle once GoToReview_API has returned.
engine::Routine Review_Android::ReviewFlow(std::function<void()> callback) {
  const sdk::ReviewOperation request = reviewManager.RequestFlow();
  // The waits are named: GCC 12 destroys a temporary awaiter with captures twice.
  const engine::WaitUntil requested{[request] { return request.isDone(); }};
  co_await requested;
  if (request.error() != sdk::ReviewErrorCode::NoError) {
    OpenStorePageThen(Store::GooglePlay, callback);
    co_return;
  }

  const sdk::ReviewOperation launch = reviewManager.LaunchFlow(request.ticket());
  const engine::WaitUntil launched{[launch] { return launch.isDone(); }};
  co_await launched;
  if (launch.error() != sdk::ReviewErrorCode::NoError) {
    OpenStorePageThen(Store::GooglePlay, callback);
    co_return;
  }
  if (callback) callback();
}
