#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/coroutine_support.h"

namespace engine {

struct RoutineState;

// A frame-stepped routine: a C++20 coroutine returning Routine. Start it on a behaviour with
// StartRoutine; inside, co_await one of the waits below, or another Routine, which then runs
// inline as a child (the parent resumes in the same frame the child ends).
// Routines end when their behaviour is destroyed or its object deactivated, unwinding locals.
// A routine keeps copies of its parameters, not of a lambda's captures: a lambda coroutine
// takes what it needs as parameters, because its closure is gone after the first wait.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;         // the started routine this frame belongs to
    std::coroutine_handle<> continuation;  // the parent awaiting this child, if any
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  Routine(Routine&& other) noexcept;
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it as a child.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// A weak handle to a started routine.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
  // True until the routine ends, is stopped or its behaviour goes.
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  const std::weak_ptr<RoutineState>& state() const { return state_; }

  // Awaiting a handle waits until that routine ends; the waiter resumes in the same frame.
  bool await_ready() const noexcept { return !IsRunning(); }
  void await_suspend(Routine::Handle waiter) const noexcept;
  void await_resume() const noexcept {}

 private:
  std::weak_ptr<RoutineState> state_;
};

// Waits for `seconds` of game time (scaled by the time scale); resumes on a later frame.
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits for `seconds` of real time, unaffected by the time scale.
struct WaitRealSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes in the next frame, after the per-frame hooks.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes in this frame, after drawing (a capture here sees the drawn frame).
struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Checks `condition` once a frame, from the next frame on, and resumes when it holds.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

class Time;

// Runs every started routine once a frame, in the order they were started.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine up to its first wait, then keeps it. The state is added to `registry`
  // before the routine's first part runs, so the part can already stop it.
  std::shared_ptr<RoutineState> Start(Routine routine,
                                      std::vector<std::weak_ptr<RoutineState>>& registry);
  void Stop(RoutineState& state);

  void ResumeReady();       // routines waiting for the next frame, seconds or a condition
  void ResumeEndOfFrame();  // routines waiting for the end of the frame
  std::size_t Count() const { return routines_.size(); }

 private:
  void Resume(RoutineState& state);
  void Finish(RoutineState& state);
  bool IsReady(const RoutineState& state) const;
  void Compact();

  const Time& time_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  bool dirty_ = false;
  // Set when a routine waits for the end of the frame; the end-of-frame pass looks for such
  // routines only then (most frames have none).
  bool endOfFrameAsked_ = false;
};

}  // namespace engine
