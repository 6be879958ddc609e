/*
 * Pins down when a queue of deferred calls runs them: after a number of Run calls, or once the
 * clock reading that the caller passes to Run reaches the due time. The tests drive the queue by
 * hand, so no engine or real clock takes part.
 */
#include "sdk/common/deferred_calls.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

TEST(DeferredCalls, FrameCallsRunInTheirFrameInQueueOrder) {
  sdk::DeferredCalls calls;
  std::vector<std::string> ran;
  calls.AfterFrames(2, [&] { ran.push_back("second frame"); });
  calls.AfterFrames(0, [&] { ran.push_back("zero counts as one"); });
  calls.AfterFrames(1, [&] { ran.push_back("first frame"); });

  calls.Run(0.0);
  EXPECT_THAT(ran, ElementsAre("zero counts as one", "first frame"));
  calls.Run(0.0);
  EXPECT_THAT(ran, ElementsAre("zero counts as one", "first frame", "second frame"));
  EXPECT_TRUE(calls.empty());
}

TEST(DeferredCalls, CallsQueuedWhileRunningWaitForTheNextRun) {
  sdk::DeferredCalls calls;
  std::vector<std::string> ran;
  calls.AfterFrames(1, [&] {
    ran.push_back("outer");
    calls.AfterFrames(1, [&] { ran.push_back("inner"); });
  });
  calls.Run(0.0);
  EXPECT_THAT(ran, ElementsAre("outer"));
  calls.Run(0.0);
  EXPECT_THAT(ran, ElementsAre("outer", "inner"));
}

TEST(DeferredCalls, SecondCallsWaitForTheClockAndAtLeastOneRun) {
  sdk::DeferredCalls calls;
  int ran = 0;
  // Due at 10.0 + 0.5 = 10.5: Run(10.25) makes only the zero-delay call, leaving ran at 10, and
  // Run(10.5) adds the 1, so a due time exactly reached counts.
  calls.AfterSeconds(0.5, 10.0, [&] { ++ran; });
  calls.AfterSeconds(0.0, 10.0, [&] { ran += 10; });
  calls.Run(10.25);
  EXPECT_EQ(ran, 10);
  calls.Run(10.5);
  EXPECT_EQ(ran, 11);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
