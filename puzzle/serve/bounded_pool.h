// The server's workers: a fixed number of threads and a bounded queue of connections.
#ifndef LABKIT_WORDSEARCH_SERVE_BOUNDED_POOL_H
#define LABKIT_WORDSEARCH_SERVE_BOUNDED_POOL_H

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace labkit::wordsearch::serve {

// cpp-httplib's task queue, with a bound: a connection that arrives when `queued` wait already
// is served first, but only to be refused (shedding() is true while it is), so that the waiting
// line never grows past the bound with work and a refusal comes at once.
class BoundedPool final : public httplib::TaskQueue {
public:
  BoundedPool(size_t threads, size_t queued);
  void enqueue(std::function<void()> job) override;
  void shutdown() override;

  // True on a worker while it serves a connection that came past the bound.
  static bool shedding();

private:
  void work();

  size_t queued_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> jobs_;
  bool shutdown_ = false;
  std::vector<std::thread> threads_;
};

} // namespace labkit::wordsearch::serve

#endif
