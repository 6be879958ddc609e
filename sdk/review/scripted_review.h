#pragma once

#include <vector>

#include "sdk/review/review_backend.h"

namespace sdk {

// The review backend of tests: answers as scripted and records every step with the frame
// (Time::frameCount) it came in. Nothing is drawn; a launched sheet stays up until the test
// closes it.
class ScriptedReview : public ReviewBackend {
 public:
  // The request's answer (a ticket comes with NoError) and how many frames later (at least 1).
  ReviewErrorCode requestAnswer = ReviewErrorCode::NoError;
  int requestLatencyFrames = 1;
  // NoError shows the sheet; anything else finishes the launch with it in the next frame.
  ReviewErrorCode launchAnswer = ReviewErrorCode::NoError;

  std::vector<int> requestFrames;
  std::vector<int> launchFrames;

  bool sheetShowing() const { return !launches_.empty(); }
  // The player closes the sheet: the launches waiting on it finish in the next frame.
  void CloseSheet();

  void RequestFlow(ReviewOperation operation) override;
  void LaunchFlow(const ReviewTicket& ticket, ReviewOperation operation) override;

 private:
  std::vector<ReviewOperation> launches_;
};

ScriptedReview& InstallScriptedReview(engine::Engine& engine);

}  // namespace sdk
