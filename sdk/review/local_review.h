#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "sdk/review/rating_sheet.h"
#include "sdk/review/review_backend.h"

namespace engine {
class Settings;
}

namespace sdk {

// How the local backend answers: settings "review.failRequest" and "review.failLaunch" (refuse
// the flow request, or fail its launch; default false), "review.latencySeconds" (real seconds
// from a request to its answer, default 0.5).
struct LocalReviewSettings {
  bool failRequest = false;
  bool failLaunch = false;
  double latencySeconds = 0.5;

  static LocalReviewSettings From(const engine::Settings& settings);
};

// The review backend of a desktop or headless run. A request is granted (or refused, as set)
// after the latency; a launch shows the rating sheet over the game and finishes when the
// player closes it. A launch while the sheet is up shows no second sheet: it finishes with the
// first. Its steps go to the log as info lines starting "Review: ".
class LocalReview : public ReviewBackend {
 public:
  LocalReview(engine::Engine& engine, LocalReviewSettings settings);

  void RequestFlow(ReviewOperation operation) override;
  void LaunchFlow(const ReviewTicket& ticket, ReviewOperation operation) override;

  // The sheet on screen, none while none is shown.
  RatingSheet* sheet() const { return sheet_.Get(); }
  // The stars of every closed sheet, in order; 0 for "Not now".
  const std::vector<int>& ratings() const { return ratings_; }

 private:
  void SheetClosed(int stars);

  engine::Engine& engine_;
  LocalReviewSettings settings_;
  engine::Ref<RatingSheet> sheet_;
  std::vector<ReviewOperation> launches_;  // finished when the sheet closes
  std::vector<int> ratings_;
};

// Adds the local backend (and the UI system it draws with) to `engine`.
LocalReview& InstallLocalReview(engine::Engine& engine, LocalReviewSettings settings);

}  // namespace sdk
