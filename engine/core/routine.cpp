/*
 * Runs coroutines in steps, driven by two scheduler passes. Start resumes a routine at once; each
 * wait notes in the routine's RoutineState what it waits for and which frame to continue, and
 * control returns to Resume. ResumeReady tests the noted waits, ResumeEndOfFrame takes those
 * parked for the end of the frame, and Finish wakes the routines waiting on the one that ended. A
 * child coroutine shares its parent's state and passes control to and from it directly, without
 * the scheduler. Finished states stay listed until Compact runs, so a pass can index the list
 * safely while routines end.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until, Routine };

struct RoutineState {
  Routine root;                     // owns the outermost coroutine frame
  std::coroutine_handle<> current;  // the innermost suspended frame, resumed next
  WaitKind wait = WaitKind::None;
  // Frame in which the wait began; the timed, next-frame and condition waits need a strictly later
  // one.
  int waitFrame = 0;
  double until = 0.0;
  std::function<bool()> condition;
  std::vector<std::weak_ptr<RoutineState>> waiters;
  // Lets a waiting routine enter itself in another's `waiters` without owning itself.
  std::weak_ptr<RoutineState> self;
  // True while the coroutine is on the call stack, when its frame must not be destroyed or resumed
  // again.
  bool running = false;
  bool finished = false;
  bool stopRequested = false;
};

namespace {

// Set while the scheduler resumes a routine, so the waits know the frame and the clock, and
// where to note a wait for the end of the frame.
const Time* g_time = nullptr;
bool* g_endOfFrameAsked = nullptr;

RoutineState& StateOf(Routine::Handle h) {
  return *h.promise().state;
}

// `h` may be a nested child, so it becomes `current`: the next resume continues there and not in
// the outermost frame.
void SetWait(Routine::Handle h, WaitKind kind) {
  RoutineState& state = StateOf(h);
  state.wait = kind;
  state.current = h;
  state.waitFrame = g_time ? g_time->frameCount() : 0;
}

// Absorbs rounding in summed frame times: ten steps of 0.1 add up to 0.9999999999999999, which
// would miss a one-second wait by a whole frame.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

// ---- Routine -------------------------------------------------------------------------------

Routine::Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Logs and swallows the error. The coroutine then reaches its final suspend as if it had returned,
// so a parent awaiting it carries on.
void Routine::promise_type::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& error) {
    LogError(std::string("routine ended by an error: ") + error.what());
  } catch (...) {
    LogError("routine ended by an unknown error");
  }
}

// Jumps straight back into the parent when there is one. For an outermost routine the no-op handle
// returns control to Resume, which sees that the root is done. The ended frame stays allocated
// until its owning Routine is destroyed.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
  promise_type& promise = finished.promise();
  if (promise.continuation) {
    promise.state->current = promise.continuation;
    return promise.continuation;
  }
  return std::noop_coroutine();
}

// The child takes over the parent's state, so its own waits park the whole chain. Returning its
// handle starts it within the same resume.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  promise_type& child = handle_.promise();
  child.state = parent.promise().state;
  child.continuation = parent;
  child.state->current = handle_;
  return handle_;
}

// ---- Waits ---------------------------------------------------------------------------------

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  SetWait(h, WaitKind::GameSeconds);
  StateOf(h).until = (g_time ? g_time->time() : 0.0) + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const noexcept {
  SetWait(h, WaitKind::RealSeconds);
  StateOf(h).until = (g_time ? g_time->realTimeSinceStart() : 0.0) + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  SetWait(h, WaitKind::NextFrame);
}

void WaitEndOfFrame::await_suspend(Routine::Handle h) const noexcept {
  SetWait(h, WaitKind::EndOfFrame);
  if (g_endOfFrameAsked) *g_endOfFrameAsked = true;
}

void WaitUntil::await_suspend(Routine::Handle h) const noexcept {
  SetWait(h, WaitKind::Until);
  StateOf(h).condition = condition;
}

bool RoutineHandle::IsRunning() const {
  auto state = state_.lock();
  return state && !state->finished && !state->stopRequested;
}

void RoutineHandle::await_suspend(Routine::Handle waiter) const noexcept {
  SetWait(waiter, WaitKind::Routine);
  if (auto awaited = state_.lock()) {
    // Waiters whose state is gone are dropped here, so a long-lived routine that is awaited often
    // does not gather dead entries.
    std::erase_if(awaited->waiters, [](const auto& weak) { return weak.expired(); });
    awaited->waiters.push_back(StateOf(waiter).self);
  }
}

// ---- Scheduler -----------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
  // Clears the frames explicitly, because a state can outlive the scheduler through a shared
  // pointer that Start returned.
  for (auto& state : routines_)
    state->root = Routine();
}

// Gives null for an empty routine. The returned state may already be finished, since the first
// part can run to the end or stop itself.
std::shared_ptr<RoutineState> RoutineScheduler::Start(
    Routine routine, std::vector<std::weak_ptr<RoutineState>>& registry) {
  if (!routine.Valid()) return nullptr;
  auto state = std::make_shared<RoutineState>();
  state->self = state;
  state->current = routine.handle_;
  routine.handle_.promise().state = state.get();
  state->root = std::move(routine);
  routines_.push_back(state);
  registry.push_back(state);
  Resume(*state);
  return state;
}

// A routine that stops itself is still executing, so only the request is noted and Resume finishes
// it at its next suspension.
void RoutineScheduler::Stop(RoutineState& state) {
  if (state.finished) return;
  state.stopRequested = true;
  if (!state.running) Finish(state);
}

// Waits that a pass over time and frames can answer. A wait of 0 seconds begun in frame 10 is
// ready in frame 11 at the earliest. End-of-frame and routine waits are resumed by
// ResumeEndOfFrame and Finish instead.
bool RoutineScheduler::IsReady(const RoutineState& state) const {
  if (state.finished || state.running) return false;
  const bool laterFrame = time_.frameCount() > state.waitFrame;
  switch (state.wait) {
    case WaitKind::None:
      return true;
    case WaitKind::NextFrame:
      return laterFrame;
    case WaitKind::GameSeconds:
      return laterFrame && time_.time() + kTimeTolerance >= state.until;
    case WaitKind::RealSeconds:
      return laterFrame && time_.realTimeSinceStart() + kTimeTolerance >= state.until;
    case WaitKind::Until:
      return laterFrame && state.condition && state.condition();
    case WaitKind::EndOfFrame:
    case WaitKind::Routine:
      return false;
  }
  return false;
}

// Can nest, as when a routine starts another, so the previous clock and flag pointers are restored
// afterwards. The old wait is cleared before resuming because the coroutine may set a new one
// before it returns.
void RoutineScheduler::Resume(RoutineState& state) {
  const Time* previous = g_time;
  bool* previousAsked = g_endOfFrameAsked;
  g_time = &time_;
  g_endOfFrameAsked = &endOfFrameAsked_;
  state.running = true;
  state.wait = WaitKind::None;
  state.condition = nullptr;
  state.current.resume();
  state.running = false;
  g_time = previous;
  g_endOfFrameAsked = previousAsked;
  if (state.stopRequested || state.root.handle_.done()) Finish(state);
}

// Marks the state finished before destroying the frame, so a Stop called from a local's destructor
// returns at once. The waiters are resumed last, in the same frame; each is checked again because
// an earlier one may have stopped it.
void RoutineScheduler::Finish(RoutineState& state) {
  state.finished = true;
  state.root = Routine();
  dirty_ = true;
  auto waiters = std::move(state.waiters);
  for (auto& weak : waiters) {
    if (auto waiter = weak.lock();
        waiter && !waiter->finished && waiter->wait == WaitKind::Routine) {
      Resume(*waiter);
    }
  }
}

void RoutineScheduler::ResumeReady() {
  // Routines started during this pass run their first part at once and wait for later frames.
  const std::size_t count = routines_.size();
  // Indexed because a resumed routine may start others and reallocate the list; the state itself
  // lives on the heap and does not move.
  for (std::size_t i = 0; i < count; ++i) {
    RoutineState& state = *routines_[i];
    if (IsReady(state)) Resume(state);
  }
  Compact();
}

// The flag is cleared before the pass, so a wait made during it sets the flag again for the
// following pass.
void RoutineScheduler::ResumeEndOfFrame() {
  // A routine that waits again during this pass is resumed in the next frame's pass.
  if (!std::exchange(endOfFrameAsked_, false)) {
    Compact();
    return;
  }
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineState& state = *routines_[i];
    if (!state.finished && !state.running && state.wait == WaitKind::EndOfFrame) Resume(state);
  }
  Compact();
}

void RoutineScheduler::Compact() {
  if (!dirty_) return;
  std::erase_if(routines_, [](const auto& state) { return state->finished; });
  dirty_ = false;
}

}  // namespace engine
