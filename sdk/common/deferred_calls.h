#pragma once

#include <functional>
#include <vector>

namespace sdk {

// Answers a stand-in SDK hands back to the game later, on the main thread, never inside the
// call that asked. Run is called once a frame (a backend does it at FrameStage::AfterInput);
// each call runs in the first Run that finds it due, calls in the order they were queued.
class DeferredCalls {
 public:
  // Due in the `frames`-th Run from now; less than 1 counts as 1.
  void AfterFrames(int frames, std::function<void()> call);
  // Due in the first Run, at least one from now, whose `now` is at least `now + seconds`
  // (seconds on the clock the caller passes to Run).
  void AfterSeconds(double seconds, double now, std::function<void()> call);

  // Runs the calls that are due. Calls queued while it runs wait for a later Run.
  void Run(double now);

  bool empty() const { return pending_.empty(); }

 private:
  struct Pending {
    int framesLeft;
    double dueTime;
    std::function<void()> call;
  };
  std::vector<Pending> pending_;
};

}  // namespace sdk
