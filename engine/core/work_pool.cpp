/*
 * Runs batches of jobs on a few threads and on whichever thread waits for them. Start queues a
 * batch, Serve and Wait both take jobs through Claim, RunJob runs one and counts it, and Wait
 * returns once the count is full. One mutex guards the queue and the batches' counters, and is let
 * go while a job runs.
 */
#include "engine/core/work_pool.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace engine {

WorkPool::Batch& WorkPool::Batch::operator=(Batch&& other) noexcept {
  if (this != &other) {
    Finish();
    pool_ = std::exchange(other.pool_, nullptr);
    jobs_ = std::move(other.jobs_);
  }
  return *this;
}

WorkPool::Batch::~Batch() {
  Finish();
}

void WorkPool::Batch::Finish() noexcept {
  if (!jobs_) return;
  try {
    Wait();
  } catch (...) {
    // The batch was dropped without being waited for: nobody asked for the error.
  }
}

void WorkPool::Batch::Wait() {
  if (!jobs_) return;
  // Emptied before anything can throw, so a second Wait, or the destructor, returns at once.
  const std::shared_ptr<Jobs> jobs = std::move(jobs_);
  WorkPool& pool = *std::exchange(pool_, nullptr);
  std::unique_lock lock(pool.mutex_);
  for (std::size_t index = 0; pool.Claim(*jobs, index);) {
    lock.unlock();
    pool.RunJob(*jobs, index);
    lock.lock();
  }
  pool.jobFinished_.wait(lock, [&] { return jobs->finished == jobs->work.size(); });
  if (jobs->error) std::rethrow_exception(jobs->error);
}

WorkPool::WorkPool(int threads) {
  threads_.reserve(static_cast<std::size_t>(std::max(threads, 0)));
  for (int i = 0; i < threads; ++i)
    threads_.emplace_back([this] { Serve(); });
}

WorkPool::~WorkPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  jobsWaiting_.notify_all();
  for (std::thread& thread : threads_)
    thread.join();
}

WorkPool::Batch WorkPool::Start(std::vector<std::function<void()>> work) {
  auto jobs = std::make_shared<Jobs>();
  jobs->work = std::move(work);
  // An empty batch must stay out of the queue: Claim would refuse it without removing it, and
  // Serve would keep looping on it.
  if (!jobs->work.empty() && !threads_.empty()) {
    {
      std::lock_guard lock(mutex_);
      open_.push_back(jobs);
    }
    jobsWaiting_.notify_all();
  }
  return Batch(this, std::move(jobs));
}

void WorkPool::Run(std::vector<std::function<void()>> jobs) {
  Start(std::move(jobs)).Wait();
}

bool WorkPool::Claim(Jobs& jobs, std::size_t& index) {
  if (jobs.started == jobs.work.size()) return false;
  index = jobs.started++;
  // The last claim takes the batch off the queue, so a queued batch has a job left to start. A
  // waiter may claim from a batch that is not at the front, hence the search.
  if (jobs.started == jobs.work.size()) {
    const auto open = std::find_if(open_.begin(), open_.end(), [&](const std::shared_ptr<Jobs>& o) {
      return o.get() == &jobs;
    });
    if (open != open_.end()) open_.erase(open);
  }
  return true;
}

void WorkPool::RunJob(Jobs& jobs, std::size_t index) {
  std::exception_ptr error;
  try {
    jobs.work[index]();
  } catch (...) {
    error = std::current_exception();
  }
  {
    std::lock_guard lock(mutex_);
    if (error && !jobs.error) jobs.error = error;
    ++jobs.finished;
  }
  // Waiters of different batches share this condition, so waking just one might wake the wrong
  // one.
  jobFinished_.notify_all();
}

void WorkPool::Serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    jobsWaiting_.wait(lock, [this] { return stopping_ || !open_.empty(); });
    if (stopping_) return;
    // Kept alive past the claim: the waiter may see the batch finished and drop it meanwhile.
    const std::shared_ptr<Jobs> jobs = open_.front();
    std::size_t index = 0;
    if (!Claim(*jobs, index)) continue;
    lock.unlock();
    RunJob(*jobs, index);
    lock.lock();
  }
}

// A core count of 8 gives 7 threads; hardware_concurrency may answer 0 when it can't tell, which
// gives none.
WorkPool& SharedWorkPool() {
  // Never destroyed: at the program's exit its idle threads end with the process, rather than
  // each being woken and joined first.
  static WorkPool* const pool =
      new WorkPool(std::max(static_cast<int>(std::thread::hardware_concurrency()), 1) - 1);
  return *pool;
}

}  // namespace engine
