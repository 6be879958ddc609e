#include "engine/core/work_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

std::vector<std::function<void()>> Counting(std::vector<std::atomic<int>>& runs) {
  std::vector<std::function<void()>> jobs;
  for (std::atomic<int>& run : runs)
    jobs.emplace_back([&run] { ++run; });
  return jobs;
}

// With no threads the waiter does everything; with more threads than jobs some stay idle.
class WorkPools : public testing::TestWithParam<int> {};

TEST_P(WorkPools, RunEveryJobExactlyOnce) {
  engine::WorkPool pool(GetParam());
  for (const std::size_t count : {0u, 1u, 3u, 200u}) {
    std::vector<std::atomic<int>> runs(count);
    pool.Run(Counting(runs));
    for (std::size_t i = 0; i < count; ++i)
      EXPECT_EQ(runs[i], 1) << "job " << i << " of " << count;
  }
}

// Every job of every level waits for jobs of its own: with fewer threads than waiting jobs this
// finishes only when the waiters do the work themselves.
TEST_P(WorkPools, NestedWaitsFinish) {
  engine::WorkPool pool(GetParam());
  std::atomic<int> leaves = 0;
  std::function<void(int)> spread = [&](int depth) {
    if (depth == 0) {
      ++leaves;
      return;
    }
    std::vector<std::function<void()>> jobs(4, [&, depth] { spread(depth - 1); });
    pool.Run(std::move(jobs));
  };
  spread(4);
  EXPECT_EQ(leaves, 256);
}

TEST_P(WorkPools, AJobsExceptionReachesTheWaiterAfterTheOthersFinished) {
  engine::WorkPool pool(GetParam());
  std::vector<std::atomic<int>> runs(20);
  std::vector<std::function<void()>> jobs = Counting(runs);
  jobs[7] = [] { throw std::runtime_error("seventh"); };
  engine::WorkPool::Batch batch = pool.Start(std::move(jobs));
  try {
    batch.Wait();
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "seventh");
  }
  for (std::size_t i = 0; i < runs.size(); ++i)
    EXPECT_EQ(runs[i], i == 7 ? 0 : 1) << "job " << i;
  pool.Run(Counting(runs));  // the pool goes on serving
  EXPECT_EQ(runs[0], 2);
}

TEST_P(WorkPools, ABatchDroppedUnwaitedStillFinishesItsJobs) {
  engine::WorkPool pool(GetParam());
  std::vector<std::atomic<int>> runs(50);
  {
    engine::WorkPool::Batch batch = pool.Start(Counting(runs));
    engine::WorkPool::Batch failing = pool.Start({[] { throw std::runtime_error("dropped"); }});
  }
  for (std::size_t i = 0; i < runs.size(); ++i)
    EXPECT_EQ(runs[i], 1) << "job " << i;
}

INSTANTIATE_TEST_SUITE_P(Threads, WorkPools, testing::Values(0, 1, 3, 16));

// The job starts on the pool's thread while the caller, not yet waiting, watches for it.
TEST(WorkPool, StartedJobsRunBesideTheCaller) {
  engine::WorkPool pool(2);
  std::atomic<bool> started = false;
  const std::thread::id caller = std::this_thread::get_id();
  std::thread::id ranOn;
  engine::WorkPool::Batch batch = pool.Start({[&] {
    ranOn = std::this_thread::get_id();
    started = true;
  }});
  while (!started)
    std::this_thread::yield();
  batch.Wait();
  EXPECT_NE(ranOn, caller);
}

}  // namespace
