/*
 * Plays the review flow locally, in two steps. RequestFlow answers after the set latency with a
 * ticket, and LaunchFlow spends that ticket and opens the rating sheet. Launches wait in
 * `launches_` until SheetClosed finishes them together. Answers go through deferred(), so an
 * operation is not finished inside the call that started it.
 */
#include "sdk/review/local_review.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/app/settings.h"
#include "engine/core/log.h"
#include "engine/ui/ui_system.h"

namespace sdk {

LocalReviewSettings LocalReviewSettings::From(const engine::Settings& settings) {
  LocalReviewSettings result;
  result.failRequest = settings.GetBool("review.failRequest", result.failRequest);
  result.failLaunch = settings.GetBool("review.failLaunch", result.failLaunch);
  result.latencySeconds = settings.GetDouble("review.latencySeconds", result.latencySeconds);
  return result;
}

LocalReview::LocalReview(engine::Engine& engine, LocalReviewSettings settings)
    : engine_(engine), settings_(settings) {}

void LocalReview::RequestFlow(ReviewOperation operation) {
  engine::LogInfo("Review: flow requested");
  deferred().AfterSeconds(settings_.latencySeconds, engine_.time().realTimeSinceStart(),
                          [this, operation]() mutable {
                            if (settings_.failRequest) {
                              engine::LogInfo("Review: flow request refused");
                              operation.Finish(ReviewErrorCode::ErrorRequestingFlow);
                            } else {
                              engine::LogInfo("Review: flow granted");
                              // The ticket is made only when the answer is given, so a refused
                              // request leaves none behind.
                              operation.Finish(ReviewErrorCode::NoError, GrantTicket());
                            }
                          });
}

void LocalReview::LaunchFlow(const ReviewTicket& ticket, ReviewOperation operation) {
  // Spent before failLaunch is looked at, so a launch that is set to fail uses up its ticket too.
  const bool granted = SpendTicket(ticket);
  if (!granted || settings_.failLaunch) {
    engine::LogInfo(granted ? "Review: launch failed" : "Review: launch refused: no granted flow");
    deferred().AfterFrames(
        1, [operation]() mutable { operation.Finish(ReviewErrorCode::ErrorLaunchingFlow); });
    return;
  }
  // Queued before the sheet test, so a launch made while a sheet is up still gets finished. Two
  // launches and one sheet closed with 4 stars add a single 4 to `ratings_` and finish both.
  launches_.push_back(std::move(operation));
  if (sheet_) return;
  sheet_ = RatingSheet::Open(engine_, [this](int stars) { SheetClosed(stars); });
  engine::LogInfo("Review: rating sheet shown");
}

void LocalReview::SheetClosed(int stars) {
  sheet_.Reset();
  ratings_.push_back(stars);
  engine::LogInfo(stars > 0 ? "Review: rated " + std::to_string(stars) + " of 5"
                            : std::string("Review: not now"));
  // The waiting launches move into the closure, so a launch made while they are being finished
  // joins a fresh list and gets its own sheet. Closing without a rating also finishes with
  // NoError.
  deferred().AfterFrames(1, [launches = std::move(launches_)]() mutable {
    for (ReviewOperation& launch : launches)
      launch.Finish(ReviewErrorCode::NoError);
  });
  // A moved-from vector has no promised content; clearing makes it surely empty.
  launches_.clear();
}

LocalReview& InstallLocalReview(engine::Engine& engine, LocalReviewSettings settings) {
  engine::AddUiSystem(engine);
  return engine.AddSystem(std::make_unique<LocalReview>(engine, settings),
                          engine::FrameStage::AfterInput);
}

}  // namespace sdk
