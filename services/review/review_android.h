#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/routine.h"
#include "sdk/review/review_client.h"
#include "services/review/i_review.h"

// Store review on Google Play: the in-app review flow, falling back to the store page.
class Review_Android : public IReview {
 public:
  // The in-app review service's client, kept for the whole run.
  static inline sdk::ReviewClient reviewManager;

  // Starts the flow as a task of its own and returns at once: request a flow, launch it, then
  // `callback`. A refused request or a failed launch opens the store page instead (as
  // GoToReview_URL); either way `callback` runs once, after the last step is done.
  void GoToReview_API(std::function<void()> callback) override;
  // Opens the application's Google Play page, then `callback`.
  void GoToReview_URL(std::function<void()> callback) override;

 private:
  static engine::Routine ReviewFlow(std::function<void()> callback);
  // The flows under way; a flow is owned by no behaviour and lasts until it ends.
  static inline std::vector<std::weak_ptr<engine::RoutineState>> flows_;
};
