/*
 * Checks when coroutines started on a behaviour resume, and what ends them early. A test hands a
 * routine to StartRoutine on a Recorder, advances frames with Step, and then compares the frame
 * numbers or flags that the routine wrote through its parameters. The expected numbers rest on 60
 * steps to a second. Waits for time, frames, conditions and other routines come first, then
 * destruction, stopping and errors, and last the end-of-frame wait.
 */
#include <gmock/gmock.h>

#include "engine/core/behaviour.h"
#include "tests/support/engine_fixture.h"

using testing_support::HookLog;
using testing_support::Recorder;

namespace {

class Routines : public testing_support::EngineTest {
 protected:
  // Frame in which a routine resumed after its first wait.
  int resumedAt = -1;
  int Frame() { return engine().time().frameCount(); }
};

// As a local inside a routine, this shows that the coroutine's frame was destroyed: the destructor
// sets the flag even when the body never reaches its end.
struct SetOnUnwind {
  bool* flag;
  ~SetOnUnwind() { *flag = true; }
};

}  // namespace

TEST_F(Routines, EachWaitResumesOnItsFrame) {
  struct Case {
    const char* name;
    // `at` is a reference that the routine writes after its wait, so the target must outlive the
    // routine, as the fixture's resumedAt does.
    std::function<engine::Routine(int&, engine::Engine&)> make;
    int expectedFrame;  // started during frame 1's hooks
  };
  const std::vector<Case> cases = {
      {"next frame",
       [](int& at, engine::Engine& e) -> engine::Routine {
         co_await engine::NextFrame{};
         at = e.time().frameCount();
       },
       2},
      {"one game second",
       [](int& at, engine::Engine& e) -> engine::Routine {
         // Started in frame 1 at 60 frames to a second, so it is due in frame 1 + 60 = 61; the
         // half second below gives 1 + 30 = 31.
         co_await engine::WaitSeconds{1.0};
         at = e.time().frameCount();
       },
       61},
      {"half a real second",
       [](int& at, engine::Engine& e) -> engine::Routine {
         co_await engine::WaitRealSeconds{0.5};
         at = e.time().frameCount();
       },
       31},
      {"zero seconds is the next frame",
       [](int& at, engine::Engine& e) -> engine::Routine {
         co_await engine::WaitSeconds{0.0};
         at = e.time().frameCount();
       },
       2},
      {"end of frame is the same frame",
       [](int& at, engine::Engine& e) -> engine::Routine {
         co_await engine::WaitEndOfFrame{};
         at = e.time().frameCount();
       },
       1},
      {"until a condition",
       [](int& at, engine::Engine& e) -> engine::Routine {
         const int start = e.time().frameCount();
         // `start` is 1 here, so the condition first holds in frame 5.
         co_await engine::WaitUntil{[&e, start] { return e.time().frameCount() >= start + 4; }};
         at = e.time().frameCount();
       },
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resumedAt = -1;
    Recorder* host = AddTo(c.name);
    bool started = false;
    host->onFrame = [&](Recorder& self) {
      // The hook runs in each of the 70 frames, and the flag lets only the first one start the
      // routine.
      if (!started) {
        started = true;
        self.StartRoutine(c.make(resumedAt, engine()));
      }
    };
    // The frame count goes on from case to case, so results are taken relative to the frame before
    // the host's first hook.
    const int base = Frame();
    Step(70);
    EXPECT_EQ(resumedAt - base, c.expectedFrame);
    // The hook refers to this turn's `started`, so the host has to be gone before the next turn
    // steps the engine.
    engine::Destroy(&host->sceneObject());
    Step();
  }
}

TEST_F(Routines, GameSecondsStopUnderTimeScaleZeroButRealSecondsGoOn) {
  Recorder* host = AddTo("host");
  engine().time().timeScale = 0.f;
  bool game = false, real = false;
  host->StartRoutine([](bool& done) -> engine::Routine {
    co_await engine::WaitSeconds{0.1};
    done = true;
  }(game));
  host->StartRoutine([](bool& done) -> engine::Routine {
    co_await engine::WaitRealSeconds{0.1};
    done = true;
  }(real));
  // 30 frames are half a second, well past the 6 frames that 0.1 seconds take.
  Step(30);
  EXPECT_FALSE(game);
  EXPECT_TRUE(real);
}

// Coroutine lambdas below take what they need as parameters: captures would live in the closure,
// which is gone once the routine first waits.

TEST_F(Routines, ParentSeesChildEndInTheSameFrame) {
  Recorder* host = AddTo("host");
  int childEnd = -1, parentResume = -1;
  auto child = [](engine::Engine* e, int* end) -> engine::Routine {
    co_await engine::WaitSeconds{0.5};
    *end = e->time().frameCount();
  };
  host->StartRoutine(
      [](auto makeChild, engine::Engine* e, int* end, int* resume) -> engine::Routine {
        co_await makeChild(e, end);
        *resume = e->time().frameCount();
      }(child, &engine(), &childEnd, &parentResume));
  Step(60);
  // Half a second is 30 frames. This routine started before frame 1, so it ends in frame 30, not
  // in 31 like the one started inside frame 1's hooks.
  EXPECT_EQ(childEnd, 30);
  EXPECT_EQ(parentResume, childEnd);
}

TEST_F(Routines, AwaitingAHandleResumesWhenThatRoutineEnds) {
  Recorder* host = AddTo("host");
  int endedAt = -1, waiterAt = -1;
  engine::RoutineHandle first =
      host->StartRoutine([](engine::Engine* e, int* at) -> engine::Routine {
        co_await engine::WaitSeconds{0.25};
        *at = e->time().frameCount();
      }(&engine(), &endedAt));
  host->StartRoutine(
      [](engine::RoutineHandle awaited, engine::Engine* e, int* at) -> engine::Routine {
        // The handle names a routine started separately, unlike the child above, which the parent
        // creates in its own await expression.
        co_await awaited;
        *at = e->time().frameCount();
      }(first, &engine(), &waiterAt));
  Step(30);
  // 0.25 seconds at 60 frames to a second is 15 frames, and the waiter resumes in that same frame.
  EXPECT_EQ(endedAt, 15);
  EXPECT_EQ(waiterAt, 15);
  EXPECT_FALSE(first.IsRunning());
}

TEST_F(Routines, DestroyingTheBehaviourEndsItsRoutinesAndUnwindsLocals) {
  Recorder* host = AddTo("host");
  bool unwound = false, finished = false;
  engine::RoutineHandle handle =
      host->StartRoutine([](bool* unwoundFlag, bool* done) -> engine::Routine {
        SetOnUnwind guard{unwoundFlag};
        co_await engine::WaitSeconds{10.0};
        *done = true;
      }(&unwound, &finished));
  // Takes the routine into its ten-second wait, so the destruction has to unwind it from a
  // suspended state.
  Step();
  engine::Destroy(host);
  Step();
  EXPECT_TRUE(unwound);
  EXPECT_FALSE(finished);
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, DeactivatingTheObjectStopsRoutinesAndInactiveObjectsStartNone) {
  Recorder* host = AddTo("host");
  bool finished = false;
  engine::RoutineHandle handle = host->StartRoutine([](bool* done) -> engine::Routine {
    co_await engine::NextFrame{};
    *done = true;
  }(&finished));
  host->sceneObject().SetActive(false);
  Step(3);
  EXPECT_FALSE(finished);
  EXPECT_FALSE(handle.IsRunning());

  engine::ScopedLogCapture log;
  // The object is still inactive. StartRoutine returns a handle all the same, one that is not
  // running.
  EXPECT_FALSE(host->StartRoutine([]() -> engine::Routine { co_return; }()).IsRunning());
}

TEST_F(Routines, StopRoutineFromInsideAnotherAndFromItself) {
  Recorder* host = AddTo("host");
  int ticks = 0;
  engine::RoutineHandle counter = host->StartRoutine([](int* count) -> engine::Routine {
    while (true) {
      // The first increment happens within StartRoutine, since a routine runs up to its first wait
      // at once. Frames 1 to 5 add five more, which makes the 6 expected below.
      ++*count;
      co_await engine::NextFrame{};
    }
  }(&ticks));
  host->StartRoutine([](Recorder* self, engine::RoutineHandle target) -> engine::Routine {
    // Five sixtieths of a second put the stop in frame 5.
    co_await engine::WaitSeconds{5.0 / 60.0};
    self->StopRoutine(target);
  }(host, counter));
  Step(20);
  // Frame 5 resumes the counter before the stopper: routines run in the order they started.
  EXPECT_EQ(ticks, 6);

  bool after = false;
  host->StartRoutine([](Recorder* self, bool* reached) -> engine::Routine {
    self->sceneObject().SetActive(false);  // stops this very routine at its next wait
    co_await engine::NextFrame{};
    *reached = true;
  }(host, &after));
  Step(3);
  EXPECT_FALSE(after);
}

TEST_F(Routines, AnErrorEndsOnlyThatRoutine) {
  Recorder* host = AddTo("host");
  bool parentGoesOn = false;
  engine::ScopedLogCapture log;
  host->StartRoutine([](bool* goesOn) -> engine::Routine {
    // The child's exception is logged and not rethrown at this co_await, so the parent goes on
    // with its next statement.
    co_await []() -> engine::Routine {
      co_await engine::NextFrame{};
      throw std::runtime_error("bad child");
    }();
    *goesOn = true;
  }(&parentGoesOn));
  Step(3);
  EXPECT_TRUE(parentGoesOn);
  EXPECT_NE(log.Text().find("bad child"), std::string::npos);
}

TEST_F(Routines, EndOfFrameRunsAfterLateHooks) {
  Recorder* host = AddTo("host");
  Step();
  // The step above used up the first-frame hook; clearing leaves just one ordinary frame to
  // compare.
  HookLog().clear();
  host->StartRoutine([]() -> engine::Routine {
    co_await engine::WaitEndOfFrame{};
    // Written into the same log as the hooks, so that its place relative to them can be compared.
    HookLog().push_back("end of frame");
  }());
  Step();
  EXPECT_THAT(HookLog(),
              ::testing::ElementsAre("host.OnFrame", "host.OnLateFrame", "end of frame"));
}

// Each frame's end reaches every routine that waits for it, however it came to wait: started
// outside a frame, waiting again from its own end-of-frame part, after a next-frame wait, or
// after another routine it awaited finished.
TEST_F(Routines, EveryWaitForTheEndOfAFrameIsMet) {
  using Ends = std::vector<std::pair<std::string, int>>;
  Recorder* host = AddTo("host");
  Step();
  Ends ends;
  engine::Engine* running = &engine();
  host->StartRoutine([](Ends* log, engine::Engine* at) -> engine::Routine {
    // Each new wait begins in the end-of-frame part of the previous one and must be met by the
    // next frame's end, not by the one still under way.
    for (int i = 0; i < 3; ++i) {
      co_await engine::WaitEndOfFrame{};
      log->emplace_back("again", at->time().frameCount());
    }
  }(&ends, running));
  host->StartRoutine([](Ends* log, engine::Engine* at) -> engine::Routine {
    co_await engine::NextFrame{};
    co_await engine::WaitEndOfFrame{};
    log->emplace_back("after next frame", at->time().frameCount());
  }(&ends, running));
  engine::RoutineHandle shortOne =
      host->StartRoutine([]() -> engine::Routine { co_await engine::NextFrame{}; }());
  host->StartRoutine(
      [](Ends* log, engine::Engine* at, engine::RoutineHandle awaited) -> engine::Routine {
        // The awaited routine ends in the first frame stepped, so the end-of-frame wait begins
        // during that frame and must still be met at its end.
        co_await awaited;
        co_await engine::WaitEndOfFrame{};
        log->emplace_back("after a routine", at->time().frameCount());
      }(&ends, running, shortOne));
  // The number of the first of the four steps below. The fourth step adds no entry, as the loop is
  // over after three.
  const int first = Frame() + 1;
  Step(4);
  using Seen = std::pair<std::string, int>;
  EXPECT_THAT(ends, ::testing::UnorderedElementsAre(
                        Seen{"again", first}, Seen{"again", first + 1}, Seen{"again", first + 2},
                        Seen{"after next frame", first}, Seen{"after a routine", first}));
}
