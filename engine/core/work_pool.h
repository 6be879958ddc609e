#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few threads, started once, that run jobs beside the thread that hands them over. A thread
// that waits for its jobs runs those not yet started itself, so a job may hand over jobs of its
// own and wait for them without ever waiting on a thread that waits in turn.
class WorkPool {
  struct Jobs;

 public:
  // Jobs handed over together. Wait runs those not yet started on the calling thread, returns
  // when every one has finished and then rethrows the first exception any of them threw. A
  // batch dropped unwaited still waits for its jobs (they may refer to the caller's data), but
  // keeps any exception to itself.
  class Batch {
   public:
    Batch() = default;
    Batch(Batch&& other) noexcept = default;
    Batch& operator=(Batch&& other) noexcept;
    ~Batch();

    void Wait();
    bool valid() const { return jobs_ != nullptr; }

   private:
    friend class WorkPool;
    Batch(WorkPool* pool, std::shared_ptr<Jobs> jobs) : pool_(pool), jobs_(std::move(jobs)) {}
    void Finish() noexcept;

    WorkPool* pool_ = nullptr;
    std::shared_ptr<Jobs> jobs_;
  };

  // `threads` of its own (none: every job runs on the waiting thread).
  explicit WorkPool(int threads);
  // Lets the threads finish the job each is running; jobs not yet started are left to their
  // batches' waiters.
  ~WorkPool();
  WorkPool(const WorkPool&) = delete;
  WorkPool& operator=(const WorkPool&) = delete;

  // Hands `jobs` over; the pool's threads start on them at once.
  [[nodiscard]] Batch Start(std::vector<std::function<void()>> jobs);
  // Start, then Wait.
  void Run(std::vector<std::function<void()>> jobs);

  int threads() const { return static_cast<int>(threads_.size()); }

 private:
  struct Jobs {
    std::vector<std::function<void()>> work;
    std::size_t started = 0;
    std::size_t finished = 0;
    std::exception_ptr error;
  };

  void Serve();
  // Runs job `index` of `jobs` and counts it finished; called without the lock held.
  void RunJob(Jobs& jobs, std::size_t index);
  // Takes the next job not yet started from `jobs`, under the lock; false when all have started.
  bool Claim(Jobs& jobs, std::size_t& index);

  std::mutex mutex_;
  std::condition_variable jobsWaiting_;  // a batch was started, or the pool is stopping
  std::condition_variable jobFinished_;
  std::vector<std::shared_ptr<Jobs>> open_;  // batches with jobs not yet started, oldest first
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// The program's pool: one thread fewer than the machine has cores (the waiter is the last),
// started on first use and never stopped: its threads end with the process.
WorkPool& SharedWorkPool();

}  // namespace engine
