#pragma once

#include <functional>

// A way of asking the player for a store review. Every operation ends by calling `callback`
// (none is skipped) so the caller can go on with its own flow.
class IReview {
 public:
  virtual ~IReview() = default;

  // The store's in-app review flow, or the closest this store has.
  virtual void GoToReview_API(std::function<void()> callback) = 0;
  // Opens the application's page in the store.
  virtual void GoToReview_URL(std::function<void()> callback) = 0;
};
