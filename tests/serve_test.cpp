// The page server's parts that a socket cannot reach on demand: the time budget of a work
// (a work past it answered 503, at most so many left running, the next refused at once until
// they end) and the worker pool's bound (a connection past it served first, to be refused).
#include "bounded_pool.h"
#include "work_budget.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace labkit::wordsearch::serve {
namespace {

using namespace std::chrono_literals;

Reply answered(std::chrono::milliseconds after) {
  std::this_thread::sleep_for(after);
  return {200, "made", "text/plain", {}};
}

TEST(WorkBudget, SlowWorksAreAnswered503AndRefusedWhileTooManyRunOn) {
  EXPECT_EQ(replyWithin([] { return answered(0ms); }, 500ms, 2).body, "made");

  // Two works past a budget of 50 ms: each answered 503 at once, running on for 400 ms.
  for (int k = 0; k < 2; ++k) {
    const auto start = std::chrono::steady_clock::now();
    const Reply late = replyWithin([] { return answered(400ms); }, 50ms, 2);
    EXPECT_EQ(late.status, 503);
    EXPECT_NE(late.body.find("took longer than 1 seconds"), std::string::npos) << late.body;
    EXPECT_LT(std::chrono::steady_clock::now() - start, 300ms);
  }
  // While both run on, even a quick work is refused, without being started.
  bool started = false;
  const Reply busy = replyWithin(
      [&started] {
        started = true;
        return answered(0ms);
      },
      500ms, 2);
  EXPECT_EQ(busy.status, 503);
  EXPECT_EQ(busy.headers.at("Retry-After"), "1");
  EXPECT_FALSE(started);

  // Once they end, work is taken again.
  std::this_thread::sleep_for(600ms);
  EXPECT_EQ(replyWithin([] { return answered(0ms); }, 500ms, 2).body, "made");
}

TEST(BoundedPool, AConnectionPastTheBoundIsServedFirstAndShed) {
  BoundedPool pool(1, 2);
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::mutex mutex;
  std::vector<std::pair<int, bool>> served; // (job, shed)
  const auto job = [&](int number) {
    return [&, number] {
      const std::lock_guard lock(mutex);
      served.emplace_back(number, BoundedPool::shedding());
    };
  };
  std::atomic<bool> blocking{false};
  pool.enqueue([&] {
    blocking = true;
    released.wait();
  });
  while (!blocking) {
    std::this_thread::yield();
  }
  pool.enqueue(job(1));
  pool.enqueue(job(2));
  pool.enqueue(job(3)); // past the bound of 2 waiting
  release.set_value();
  pool.shutdown();
  const std::vector<std::pair<int, bool>> expected = {{3, true}, {1, false}, {2, false}};
  EXPECT_EQ(served, expected);
}

} // namespace
} // namespace labkit::wordsearch::serve
