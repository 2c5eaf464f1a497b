// The server's workers (see bounded_pool.h).
#include "bounded_pool.h"

namespace labkit::wordsearch::serve {

namespace {
// Is per thread, and is set only around a job that came past the bound. That way shedding() is
// true only on the worker serving such a job.
thread_local bool servingPastTheBound = false;
} // namespace

BoundedPool::BoundedPool(size_t threads, size_t queued) : queued_(queued) {
  for (size_t k = 0; k < threads; ++k) {
    threads_.emplace_back([this] { work(); });
  }
}

void BoundedPool::enqueue(std::function<void()> job) {
  {
    const std::lock_guard lock(mutex_);
    if (jobs_.size() >= queued_) {
      // Past the bound the job goes to the front, so it runs next and its refusal comes at once.
      // This lets jobs_ briefly hold more than queued_ entries.
      jobs_.emplace_front([job = std::move(job)] {
        servingPastTheBound = true;
        job();
        servingPastTheBound = false;
      });
    } else {
      jobs_.push_back(std::move(job));
    }
  }
  // Is called after the lock is released, so the woken worker can take the mutex at once.
  ready_.notify_one();
}

void BoundedPool::shutdown() {
  {
    const std::lock_guard lock(mutex_);
    shutdown_ = true;
  }
  ready_.notify_all();
  for (std::thread &thread : threads_) {
    thread.join();
  }
}

bool BoundedPool::shedding() { return servingPastTheBound; }

// Runs jobs until shut down with none left.
void BoundedPool::work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return shutdown_ || !jobs_.empty(); });
      // After shutdown a worker returns only once the queue is empty, so jobs still queued are run
      // before the thread can be joined.
      if (jobs_.empty()) {
        return;
      }
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

} // namespace labkit::wordsearch::serve
