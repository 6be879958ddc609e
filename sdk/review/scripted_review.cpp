/*
 * Plays the review service from a script: requests are answered after a set delay, and accepted
 * launches wait in launches_ until CloseSheet finishes them.
 */
#include "sdk/review/scripted_review.h"

#include <memory>
#include <utility>

namespace sdk {

namespace {

int FrameNow() {
  return engine::Engine::Get().time().frameCount();
}

}  // namespace

void ScriptedReview::CloseSheet() {
  // The waiting launches move into the deferred call, so one that arrives before it runs belongs
  // to the next sheet.
  deferred().AfterFrames(1, [launches = std::move(launches_)]() mutable {
    for (ReviewOperation& launch : launches)
      launch.Finish(ReviewErrorCode::NoError);
  });
  launches_.clear();
}

void ScriptedReview::RequestFlow(ReviewOperation operation) {
  requestFrames.push_back(FrameNow());
  // The answer is fixed when the request comes in; the ticket is granted only on delivery.
  deferred().AfterFrames(requestLatencyFrames, [this, answer = requestAnswer, operation]() mutable {
    operation.Finish(answer, answer == ReviewErrorCode::NoError ? GrantTicket() : ReviewTicket{});
  });
}

void ScriptedReview::LaunchFlow(const ReviewTicket& ticket, ReviewOperation operation) {
  launchFrames.push_back(FrameNow());
  // The ticket is spent even when launchAnswer is an error.
  const ReviewErrorCode answer =
      SpendTicket(ticket) ? launchAnswer : ReviewErrorCode::ErrorLaunchingFlow;
  if (answer == ReviewErrorCode::NoError) {
    launches_.push_back(std::move(operation));
    return;
  }
  deferred().AfterFrames(1, [answer, operation]() mutable { operation.Finish(answer); });
}

ScriptedReview& InstallScriptedReview(engine::Engine& engine) {
  return engine.AddSystem(std::make_unique<ScriptedReview>(), engine::FrameStage::AfterInput);
}

}  // namespace sdk
