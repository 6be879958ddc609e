#pragma once

#include <memory>

namespace sdk {

// The review service's answer codes.
enum class ReviewErrorCode {
  NoError = 0,
  ErrorRequestingFlow = 1,
  ErrorLaunchingFlow = 2,
};

// What a granted flow request hands back; the launch needs it. Each ticket launches once.
struct ReviewTicket {
  int serial = 0;  // 0: no ticket
};

// One step of the in-app review flow (a request or a launch) that finishes in a later frame.
// Copies share one state: the backend keeps one to finish it, the caller polls another.
class ReviewOperation {
 public:
  ReviewOperation();

  bool isDone() const;
  // NoError until done; then the step's answer.
  ReviewErrorCode error() const;
  // The granted ticket of a request that ended with NoError; no ticket otherwise.
  const ReviewTicket& ticket() const;

  // Ends the step; a step that is already done keeps its first answer.
  void Finish(ReviewErrorCode error, ReviewTicket ticket = {});

 private:
  struct State {
    bool done = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    ReviewTicket ticket;
  };
  std::shared_ptr<State> state_;
};

}  // namespace sdk
