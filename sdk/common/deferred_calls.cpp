#include "sdk/common/deferred_calls.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace sdk {

void DeferredCalls::AfterFrames(int frames, std::function<void()> call) {
  pending_.push_back(
      {std::max(frames, 1), -std::numeric_limits<double>::infinity(), std::move(call)});
}

void DeferredCalls::AfterSeconds(double seconds, double now, std::function<void()> call) {
  pending_.push_back({1, now + seconds, std::move(call)});
}

void DeferredCalls::Run(double now) {
  // A small tolerance keeps sums of 1/60 s frames from missing a due time to rounding.
  const auto isDue = [now](const Pending& entry) {
    return entry.framesLeft == 0 && now + 1e-9 >= entry.dueTime;
  };
  bool anyDue = false;
  for (Pending& entry : pending_) {
    entry.framesLeft = std::max(entry.framesLeft - 1, 0);
    anyDue = anyDue || isDue(entry);
  }
  if (!anyDue) return;  // a frame of waiting allocates nothing
  std::vector<std::function<void()>> due;
  std::vector<Pending> waiting;
  for (Pending& entry : pending_) {
    if (isDue(entry)) {
      due.push_back(std::move(entry.call));
    } else {
      waiting.push_back(std::move(entry));
    }
  }
  // Taken out before running: a call may queue more, and those must wait for the next Run.
  pending_ = std::move(waiting);
  for (auto& call : due)
    call();
}

}  // namespace sdk
